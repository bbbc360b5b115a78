// Typing into the node editor's number fields: per kind of field, which characters beep
// with the reason in the field's tip; every character reaches the field, so the field shows
// what was typed; never a message box.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "frontend/gui/editor/numeric_key_check.h"
#include "platform/core/messages.h"

namespace {

using namespace hm::fe;

constexpr const char* kInteger = "Integer requested!!";
constexpr const char* kPoints = "Too many decimal points!!";
constexpr const char* kNonNumeric = "Non-numeric input!!";

TEST(FrontendNumberTyping, RefusalOfOneTypedTextByKind) {
    struct Case { const char16_t* text; int cursor; const char16_t* typed; NumberKind kind; const char* why; };
    const Case cases[] = {
        // Digits go anywhere a number's digits can stand.
        {u"", 0, u"7", kCountField, nullptr},       {u"12", 1, u"5", kCountField, nullptr},
        {u"1.5", 3, u"0", kNumberField, nullptr},   {u"1e", 2, u"3", kNumberField, nullptr},
        {u"-5", 0, u"1", kNumberField, kNonNumeric},  // nothing but its exponent goes before a sign
        // Whole-number fields ask for an integer whatever else is typed.
        {u"4", 1, u".", kCountField, kInteger},     {u"", 0, u"-", kCountField, kInteger},
        {u"4", 1, u"k", kCountField, kInteger},     {u"4", 1, u"e", kWholeField, kInteger},
        {u"", 0, u"-", kWholeField, nullptr},       {u"", 0, u"+", kWholeField, nullptr},
        {u"-", 1, u"-", kWholeField, kInteger},     {u"4", 1, u"-", kWholeField, kInteger},
        {u"4", 0, u"-", kWholeField, nullptr},
        // A point once, and not in an exponent.
        {u"12", 2, u".", kPlainAmountField, nullptr}, {u"12.5", 4, u".", kPlainAmountField, kPoints},
        {u"1.5", 0, u".", kNumberField, kPoints},     {u"1e5", 3, u".", kNumberField, kNonNumeric},
        {u"", 0, u".", kPlainDecimalField, nullptr},
        // A sign first where the kind may be negative, or right after the exponent letter.
        {u"", 0, u"-", kPlainAmountField, kNonNumeric}, {u"", 0, u"-", kAmountField, kNonNumeric},
        {u"1000", 0, u"-", kPlainDecimalField, nullptr}, {u"-1000", 0, u"-", kNumberField, kNonNumeric},
        {u"1.5e", 4, u"-", kAmountField, nullptr},       {u"1.5e-", 5, u"+", kNumberField, kNonNumeric},
        {u"1.5", 3, u"+", kNumberField, kNonNumeric},
        // An exponent after a digit, once, in the kinds that read one.
        {u"1.5", 3, u"e", kNumberField, nullptr},     {u"2", 1, u"E", kAmountField, nullptr},
        {u"", 0, u"e", kNumberField, kNonNumeric},    {u"-", 1, u"e", kNumberField, kNonNumeric},
        {u"1e5", 3, u"e", kNumberField, kNonNumeric}, {u"15", 1, u"e", kPlainDecimalField, kNonNumeric},
        {u"1.5", 1, u"e", kNumberField, kNonNumeric},
        // Anything else: letters, blanks, separators, a decimal comma.
        {u"12", 2, u"k", kNumberField, kNonNumeric},  {u"12", 2, u" ", kNumberField, kNonNumeric},
        {u"12", 2, u",", kPlainDecimalField, kNonNumeric}, {u"12", 2, u";", kAmountField, kNonNumeric},
        {u"12", 2, u"\u00e9", kNumberField, kNonNumeric},
        // Several characters in one key text are judged in turn; control characters are no typing.
        {u"", 0, u"1a", kNumberField, kNonNumeric},   {u"", 0, u"-1.5e+3", kNumberField, nullptr},
        {u"", 0, u"\t\r\b\x7f", kCountField, nullptr},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString typed = QString::fromUtf16(c.typed);
        const char* why = typingRefusal(text, c.cursor, typed, c.kind);
        EXPECT_STREQ(why, c.why) << text.toStdString() << " @" << c.cursor << " + " << typed.toStdString();
    }
}

TEST(FrontendNumberTyping, KeysThatTypeNothingAreNotChecked) {
    using M = Qt::KeyboardModifiers;
    struct Case { const char16_t* typed; M mods; bool types; };
    const Case cases[] = {
        {u"5", {}, true},  {u"5", Qt::KeypadModifier, true}, {u"E", Qt::ShiftModifier, true}, {u"a", {}, true},
        {u"\t", {}, false}, {u"\r", {}, false}, {u"\x1b", {}, false}, {u"\b", {}, false}, {u"\x7f", {}, false},
        {u"", {}, false},   {u"", Qt::ShiftModifier, false},
        {u"a", Qt::ControlModifier, false}, {u"v", Qt::ControlModifier, false}, {u"x", Qt::AltModifier, false},
        {u"x", Qt::MetaModifier, false},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(keyTypes(typed, c.mods), c.types) << typed.toStdString() << " " << c.mods.toInt();
    }
}

// A watched field on a shown window, with the messages recorded.
class FrontendNumberField : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 60);
        field = new QLineEdit(&window);
        field->setToolTip("own tip");
        window.show();
        field->setFocus();
    }
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped{messages};
    QWidget window;
    NumericKeyCheck check{&window};
    QLineEdit* field = nullptr;
};

// Every typed key reaches the field, a key the kind cannot hold where it goes in with a beep
// and its tip: the field shows what was typed, and the apply refuses a text that is no
// number under the field's caption.
TEST_F(FrontendNumberField, TypedKeysPerKindReachTheFieldAndTheRestBeep) {
    struct Case {
        NumberKind kind;
        const char* keys;
        std::vector<std::string> refusals;  // the tip of each refused key, in turn
    };
    const Case cases[] = {
        {kCountField, "12.5k", {kInteger, kInteger}},
        {kCountField, "-3", {kInteger}},
        {kWholeField, "-1000", {}},
        {kWholeField, "-10-0.5", {kInteger, kInteger}},
        {kPlainAmountField, "12.5.0", {kPoints}},
        {kPlainAmountField, "-8,33", {kNonNumeric, kNonNumeric}},
        {kPlainDecimalField, "-1000", {}},
        {kPlainDecimalField, "-1.5e3", {kNonNumeric}},
        {kAmountField, "-2.5e-3", {kNonNumeric}},
        {kAmountField, "1e5e", {kNonNumeric}},
        {kNumberField, "-1.5e+3", {}},
        {kNumberField, " 4x2", {kNonNumeric, kNonNumeric}},
    };
    for (const Case& c : cases) {
        field->clear();
        field->setToolTip("own tip");
        check.watch(field, c.kind);
        QSignalSpy refused(&check, &NumericKeyCheck::refused);
        std::vector<std::string> tips;
        const QMetaObject::Connection tipsKept = QObject::connect(
            &check, &NumericKeyCheck::refused, [&tips](QLineEdit*, const QString& why) { tips.push_back(why.toStdString()); });
        QTest::keyClicks(field, c.keys);
        EXPECT_EQ(field->text().toStdString(), c.keys);
        EXPECT_EQ(tips, c.refusals) << c.keys;
        EXPECT_EQ(static_cast<std::size_t>(refused.count()), c.refusals.size()) << c.keys;
        EXPECT_TRUE(messages.texts.empty()) << c.keys << ": " << messages.texts.front();
        QObject::disconnect(tipsKept);
    }
}

TEST_F(FrontendNumberField, TheTipShowsTheRefusalUntilAKeyIsTaken) {
    check.watch(field, kPlainDecimalField);
    QTest::keyClicks(field, "1.");
    QTest::keyClick(field, Qt::Key_Period);
    EXPECT_EQ(field->toolTip(), kPoints);
    QTest::keyClick(field, Qt::Key_K);
    EXPECT_EQ(field->toolTip(), kNonNumeric);
    QTest::keyClick(field, Qt::Key_5);
    EXPECT_EQ(field->toolTip(), "own tip");
    EXPECT_EQ(field->text(), "1..k5");
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(FrontendNumberField, ASelectionTheKeyReplacesDoesNotCount) {
    check.watch(field, kPlainDecimalField);
    field->setText("-1.5");
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Minus);  // replaces the selection: the sign stands first
    EXPECT_EQ(field->text(), "-");
    field->setText("2.5");
    field->setSelection(1, 1);  // the point
    QTest::keyClick(field, Qt::Key_Period);
    EXPECT_EQ(field->text(), "2.5");
    field->setSelection(0, 1);
    QTest::keyClick(field, Qt::Key_Period);  // a second point beeps, and is typed
    EXPECT_EQ(field->text(), "..5");
    EXPECT_EQ(field->toolTip(), kPoints);
}

TEST_F(FrontendNumberField, EditingKeysAndShortcutsPassAndAReadOnlyFieldIsLeftAlone) {
    check.watch(field, kCountField);
    QSignalSpy refused(&check, &NumericKeyCheck::refused);
    field->setText("123");
    field->setCursorPosition(3);
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_F1})
        QTest::keyClick(field, k);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), "2");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "2");
    field->setReadOnly(true);
    QTest::keyClick(field, Qt::Key_K);
    EXPECT_EQ(refused.count(), 0);
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
