#include "engine/app/status_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

TForm1::TForm1() : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle("Hollowmere-e  Version 24.08");
    setFixedSize(482, 168);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(206, 255, 255));
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setGeometry(32, 16, 161, 41);
    Image1->setText("<b><span style='font-size:20px;color:#006080'>Hollowmere</span></b>");
    Image1->setAttribute(Qt::WA_TranslucentBackground);

    Message = new QLineEdit("Message", this);
    Message->setGeometry(8, 80, 465, 25);
    QFont f("Arial");
    f.setPixelSize(15);
    Message->setFont(f);
    setStatus("Message", hm::engine::StatusColour::TealOnWhite);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Close", this);
    BitBtn1->setGeometry(344, 120, 129, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void TForm1::placeFor(std::int32_t runMode) {
    if (runMode == 1 || runMode == 2) {
        setFixedSize(20, 20);
        move(0, 0);
        return;
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = screen->availableGeometry();
        move(r.center() - QPoint(495 / 2, 200 / 2));
    }
}

void TForm1::setStatus(const std::string& text, hm::engine::StatusColour colour) {
    bool red = colour == hm::engine::StatusColour::WhiteOnRed;
    Message->setStyleSheet(red ? "QLineEdit { color: white; background: red; }"
                               : "QLineEdit { color: rgb(0,128,128); background: white; }");
    Message->setText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
    Message->repaint();
}
