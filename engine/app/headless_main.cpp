// hmmain2h built without Qt (the sanitizer build): only the headless run, so the end-to-end
// tests can run the engine program under the sanitizers.

#include "engine/app/headless.h"

int main() { return hm::engine::RunHeadless(); }
