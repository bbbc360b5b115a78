/*
 * Builds the engine's fixed-size status window, places it for the run mode and shows the closing
 * text in one of two colour schemes. The constructor makes the child widgets, which Qt deletes
 * with the window, and sets a first status through the same method later callers use.
 */
#include "engine/app/status_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

EngineStatusWindow::EngineStatusWindow()
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setObjectName("Form1");
    setWindowTitle("Hollowmere-e  Version 24.08");
    setFixedSize(482, 168);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(206, 255, 255));
    setPalette(pal);

    nameLabel = new QLabel(this);
    nameLabel->setObjectName("Image1");
    nameLabel->setGeometry(32, 16, 161, 41);
    nameLabel->setText("<b><span style='font-size:20px;color:#006080'>Hollowmere</span></b>");
    nameLabel->setAttribute(Qt::WA_TranslucentBackground);

    statusLine = new QLineEdit("Message", this);
    statusLine->setObjectName("Message");
    statusLine->setGeometry(8, 80, 465, 25);
    QFont f("Arial");
    f.setPixelSize(15);
    statusLine->setFont(f);
    // Needs statusLine to exist already, since setStatus writes straight through that pointer.
    setStatus("Message", hm::engine::StatusColour::TealOnWhite);

    closeButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Close", this);
    closeButton->setObjectName("BitBtn1");
    closeButton->setGeometry(344, 120, 129, 25);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void EngineStatusWindow::placeFor(std::int32_t runMode) {
    if (runMode == 1 || runMode == 2) {
        setFixedSize(20, 20);
        move(0, 0);
        return;
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = screen->availableGeometry();
        // Half of the nominal 495 x 200 is taken from the centre, in whole pixels: a free area of
        // 1920 x 1080 at the origin has its centre at (959, 539), so the window goes to (712,
        // 439).
        move(r.center() - QPoint(495 / 2, 200 / 2));
    }
}

void EngineStatusWindow::setStatus(const std::string& text, hm::engine::StatusColour colour) {
    bool red = colour == hm::engine::StatusColour::WhiteOnRed;
    statusLine->setStyleSheet(red ? "QLineEdit { color: white; background: red; }"
                                  : "QLineEdit { color: rgb(0,128,128); background: white; }");
    statusLine->setText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
    // Draws a visible line at once instead of waiting for the event loop.
    statusLine->repaint();
}
