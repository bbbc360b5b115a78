#pragma once
// What the pages showed: the text of each edit, the tick of each box and choice, the entry
// of each list box, spin box and table cell as the program last filled them, apart from
// what the user has changed since.
//
// A control counts as shown only as the program filled it: when a node opens, every
// control; after a handler that opened or refilled a page, the controls that handler
// filled (on that page or elsewhere). A control the handler left alone keeps what it
// showed before, so text the user typed stays typed when a page is shown again over it.
// What the user typed stays typed within the node: a control that a handler fills again
// on a page it opens (another page of the node shown, then this one; the page shown opened
// again by its own button) or on a panel it shows after it was hidden, or that shows other
// content in a part (contentShown: another element of a town, another energy source),
// keeps what was typed over the content it showed, and shows it again, counted as typed,
// whenever it shows that content again, until the apply of its page saves it or another
// node opens.
// What changes after that counts as changed, whether typed or set by a button (a file
// chosen, a set loaded). A page opened outside any handler (a test calling an opener
// itself) leaves nothing known until the next page opens in one. After an apply has saved
// the node file, the controls of the page that applied count as shown as they then stand;
// the other pages keep what they showed, so their typing is still unsaved.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/handler_guard.h"

namespace hm::fe {

// The state of a control; a control deleted since counts as no other's, even one made
// later at its address.
struct ShownControlState {
    QPointer<const QWidget> widget;
    QStringList values;
    friend bool operator==(const ShownControlState& a, const ShownControlState& b) {
        return a.widget.data() == b.widget.data() && a.values == b.values;
    }
};

// `values` (a control's state) with the control set to a state it does not hold: a box
// flipped, the next entry of a list, a number moved (an empty field given 1), every cell
// of a table so; nothing for a control of no kind known here. `attempt` 0 to 4 give other
// numbers where a build refuses the first.
std::optional<QStringList> otherState(const QWidget* control, const QStringList& values, int attempt);

class ShownControls : public hm::HandlerWatcher {
public:
    using State = ShownControlState;
    // The states of controls, by control.
    using States = std::map<const QWidget*, State>;

    explicit ShownControls(QWidget* host) : host_(host) {}

    // The states of every control on the host now.
    States current() const;
    // What the pages showed; nothing while it is not known.
    std::optional<States> shown() const;
    // Whether one control now differs from what it showed; nothing while what the pages
    // showed is not known or the control was not among it.
    std::optional<bool> changedSinceShown(const QWidget* control) const;

    void panelOpened(QWidget* panel, bool inHandler);
    // The controls within `part` now show the content named `key` (another element of the
    // part's page, another source; the same again): typing over one content is kept for it.
    void contentShown(QWidget* part, std::string key, bool inHandler);
    // `control` chooses the content a part shows (a panel set's pick): what it holds is
    // never kept as typed over a content.
    void selectsContent(const QWidget* control);
    bool choosesContent(const QWidget* control) const { return selectors_.contains(control); }
    // What was typed on `page` is forgotten (its content read again on purpose).
    void forgetTyped(const QWidget* page);
    // What was typed over `control` for contents other than the one it shows now, by their
    // keys (a box of a page of elements typed over on another element), and the key of the
    // content it shows now (empty where it lies in no part that names one).
    std::map<std::string, QStringList> typedOverOthers(const QWidget* control) const;
    std::string contentKeyOf(const QWidget* control) const;
    // What was typed over `control`, on every content, counts as saved.
    void typedSaved(const QWidget* control);
    // A panel already open has filled its controls afresh from the file.
    void panelRefilled(QWidget* panel, bool inHandler);
    // Every control counts as shown as it stands (a node has just been opened and filled).
    void allShown(bool inHandler);
    // The apply of `page` has saved the node file: its controls count as shown as they stand
    // once the handler running has ended (at once outside a handler).
    void applied(QWidget* page, bool inHandler);
    // Puts every control still there back to its state in `states`, without signals (no
    // handler runs). Returns false when a control could not take its state (a table of
    // another size).
    bool setStates(const States& states) const;

    // The choices the user made (a radio or check box clicked, a combo entry picked) that
    // differ from what the pages showed: a control the pages set themselves is no choice
    // made, and one set back as shown is none either. Nothing while what the pages showed is
    // not known. The controls on the host are watched from the first node shown on.
    std::vector<const QWidget*> choicesMade() const;
    // Whether the user made a choice on `control` (clicked or picked it) since the node opened.
    bool chosenByUser(const QWidget* control) const;

    void handlerStarting() override;
    void handlerEnded() override;

private:
    // The controls on `page` (itself included) count as shown as they stand in `now`.
    void showPage(const QWidget* page, const States& now);

    QPointer<QWidget> host_;
    States shown_;
    States before_;  // as the handler running found them
    bool known_ = false;
    bool allOpened_ = false;                  // every control counts as shown after the handler
    std::vector<QPointer<QWidget>> applied_;  // the pages whose apply saved in the handler
    std::vector<QPointer<QWidget>> opened_;   // the pages opened in the handler
    // The pages the handler opened, the parts it showed a content in, and (once it has
    // ended) the panels it refilled that were hidden as it started.
    std::vector<QPointer<QWidget>> switchedTo_;
    std::vector<const QWidget*> shownBefore_;  // the widgets shown as the handler started
    // Whether `w` lies on a page the handler running switched to.
    bool onSwitchedPage(const QWidget* w) const;
    static bool onPage(const QWidget* w, const std::vector<QPointer<QWidget>>& pages);
    // The content a control shows: the part around it that names one, and its key.
    using Content = std::pair<const QWidget*, std::string>;
    static Content contentOf(const QWidget* w, const std::map<const QWidget*, std::string>& keys);
    std::map<const QWidget*, std::string> keys_;        // by part, the content it shows
    std::map<const QWidget*, std::string> keysBefore_;  // as the handler running found them
    // What the user typed over each content a control showed, until saved or forgotten.
    std::map<const QWidget*, std::map<Content, State>> typed_;
    std::set<const QWidget*> selectors_;  // the controls that choose what a part shows
    // Connects the choice controls on the host not yet watched to choiceMade.
    void watchChoices();
    // By control, the choices the user made since the node opened.
    std::map<const QWidget*, QPointer<const QWidget>> chosen_;
    QObject watching_;  // the connections to the controls end with this
};

}  // namespace hm::fe
