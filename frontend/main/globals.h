#pragma once
// The five windows reach one another through these window objects. They are set while
// the windows exist (see windows.h) and null otherwise; they own nothing.

class TForm1;
class TSpaceForm;
class THelpForm;
class TInfoform;
class Trunprogram;

extern TForm1* Form1;
extern TSpaceForm* SpaceForm;
extern THelpForm* HelpForm;
extern TInfoform* Infoform;
extern Trunprogram* runprogram;
