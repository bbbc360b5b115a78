#pragma once
// Messages about one line of a file, given once per line. While a LineMessages lives (on
// this thread), the messages a reader gives through LineMessage are gathered instead of shown;
// when it ends, each kind of message is shown once, led by "<file> line N: ", and one given
// more than once on the line ends with " (and N more on this line)". A line of 20,000 unknown
// codes so gives one message, not 20,000. Outside one, LineMessage shows its text at once, as
// it stands.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hm::engine {

class LineMessages {
public:
    LineMessages(std::string fileName, std::size_t line);
    ~LineMessages();
    LineMessages(const LineMessages&) = delete;
    LineMessages& operator=(const LineMessages&) = delete;

    // Shows the gathered messages now (the end does so too, once).
    void show();

private:
    friend void LineMessage(std::string_view kind, std::string text);
    struct Gathered {
        std::string Kind;
        std::string Text;  // the first message of its kind
        std::size_t More = 0;
    };
    std::string fileName_;
    std::size_t line_;
    std::vector<Gathered> gathered_;
    LineMessages* outer_;
};

// Gives a message of a kind ("unknown code", ...): gathered by the innermost LineMessages, or
// shown at once when there is none.
void LineMessage(std::string_view kind, std::string text);

// Shows what the innermost LineMessages has gathered so far, so that the messages of a line's
// items come before those of the sums made from them.
void ShowLineMessagesNow();

// Whether a LineMessages is gathering on this thread.
bool GatheringLineMessages();

}  // namespace hm::engine
