// Draws the studio's images into a folder: one flat, legible set on the dark theme.
// Usage: lumora_drawimages <output folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>
#include <functional>

namespace {
// The shared palette: a change here reaches each image that uses the colour. This grey is for
// unselected captions, tree marks and one of the magnifiers.
const QColor kText(0xa1, 0xa2, 0xa3);
const QColor kAccent(0x00, 0x80, 0xff);
const QColor kGreen(0x3c, 0xb3, 0x71);
// An opaque background, for images that are not drawn on transparency.
const QColor kDark(0x39, 0x39, 0x39);
const QColor kFolder(0xe8, 0xb8, 0x4a);

using Painter = std::function<void(QPainter &, const QRectF &)>;

// Makes a w by h image, fills it and lets the callback paint on it. The callback runs before
// draw() returns, so it may capture the caller's locals by reference. It gets the whole image as a
// rectangle from (0, 0) to (w, h), in fractional coordinates where whole numbers are pixel edges.
QImage draw(int w, int h, const QColor &fill, const Painter &paint)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is needed even when it is transparent.
    image.fill(fill);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, QRectF(0, 0, w, h));
    return image;
}

// Prepares for outlines: round ends and joins, and no brush, so closed shapes stay hollow. It
// drops a brush set earlier; code that wants a fill has to set its brush after this call.
void pen(QPainter &p, const QColor &c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// Draws the string centred in r. The size is in pixels, so the result does not depend on the
// screen's resolution. Qt takes another font for characters this family lacks. The painter keeps
// the font and pen set here.
void text(QPainter &p, const QRectF &r, const QString &s, const QColor &c, int px, bool bold = false)
{
    QFont f("DejaVu Sans");
    f.setPixelSize(px);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}

// With no pen the shape ends exactly at its three points; an outline would widen it by half the
// pen's width.
void triangle(QPainter &p, const QPointF &a, const QPointF &b, const QPointF &c, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({a, b, c}));
}

// Points are fractions of the rectangle, so one outline serves several sizes. At 16 pixels the tab
// runs from x 1.6 to 6.4 at y 4, slopes to (8, 5.6), and the body reaches (14.4, 12.8).
void folder(QPainter &p, const QRectF &r, const QColor &color)
{
    const qreal w = r.width(), h = r.height();
    QPainterPath path;
    path.moveTo(r.left() + w * 0.1, r.top() + h * 0.25);
    path.lineTo(r.left() + w * 0.4, r.top() + h * 0.25);
    path.lineTo(r.left() + w * 0.5, r.top() + h * 0.35);
    path.lineTo(r.left() + w * 0.9, r.top() + h * 0.35);
    path.lineTo(r.left() + w * 0.9, r.top() + h * 0.8);
    path.lineTo(r.left() + w * 0.1, r.top() + h * 0.8);
    path.closeSubpath();
    // darker(140) divides the brightness by 1.4, which gives an edge in the same hue whatever
    // colour is passed.
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawPath(path);
}

// A sheet with its top right corner cut off. At 16 pixels the cut goes from (9.6, 1.6) to (12.48,
// 4.48), and the sheet ends at y 14.4.
void page(QPainter &p, const QRectF &r, const QColor &color)
{
    const qreal w = r.width(), h = r.height();
    QPainterPath path;
    path.moveTo(r.left() + w * 0.22, r.top() + h * 0.1);
    path.lineTo(r.left() + w * 0.6, r.top() + h * 0.1);
    path.lineTo(r.left() + w * 0.78, r.top() + h * 0.28);
    path.lineTo(r.left() + w * 0.78, r.top() + h * 0.9);
    path.lineTo(r.left() + w * 0.22, r.top() + h * 0.9);
    path.closeSubpath();
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(color);
    p.drawPath(path);
    // Only after the sheet is painted, since pen() replaces its outline pen and removes its brush.
    pen(p, color.darker(170), 1);
    for (int i = 0; i < 3; ++i) {
        // The text lines lie at 45, 58 and 71 percent of the height: y 7.2, 9.28 and 11.36 in a 16
        // pixel image, above the sheet's lower edge.
        const qreal y = r.top() + h * (0.45 + 0.13 * i);
        p.drawLine(QPointF(r.left() + w * 0.32, y), QPointF(r.left() + w * 0.68, y));
    }
}

// Scales with the shorter side, so the ring stays round. At 20 pixels the ring has its centre at
// (8, 8), a radius of 5 and a pen of 2; the handle runs from (11.6, 11.6) to (15.6, 15.6).
void magnifier(QPainter &p, const QRectF &r, const QColor &color)
{
    const qreal s = qMin(r.width(), r.height());
    const QPointF c = r.center() - QPointF(s * 0.1, s * 0.1);
    pen(p, color, s * 0.1);
    p.drawEllipse(c, s * 0.25, s * 0.25);
    // The handle starts 0.18 along both axes, about 0.255 along the diagonal, so it meets the ring
    // of radius 0.25 without crossing into the glass.
    p.drawLine(c + QPointF(s * 0.18, s * 0.18), c + QPointF(s * 0.38, s * 0.38));
}

// Two diagonals, kept inset pixels away from each side. The inset must be less than half the side:
// 7 in a 24 pixel image gives strokes between 7 and 17.
void cross(QPainter &p, const QRectF &r, const QColor &color, qreal inset, qreal width)
{
    pen(p, color, width);
    p.drawLine(r.topLeft() + QPointF(inset, inset), r.bottomRight() - QPointF(inset, inset));
    p.drawLine(r.topRight() + QPointF(-inset, inset), r.bottomLeft() + QPointF(inset, -inset));
}

// A button face with a vertical gradient; the normal, hover and pressed images differ only in the
// two colours, so their shapes match exactly.
QImage buttonBack(const QColor &top, const QColor &bottom)
{
    return draw(80, 26, Qt::transparent, [&](QPainter &p, const QRectF &r) {
        QLinearGradient g(0, 0, 0, r.height());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
        p.setBrush(g);
        // A 1 pixel pen is centred on the path. Moving the path in by half a pixel makes the
        // border cover whole pixels and stay inside the image: from 0.5 to 79.5 across and 0.5 to
        // 25.5 down.
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    });
}

// A tab of the command panel selector: a caption, highlighted when selected.
QImage selectorTab(const QString &caption, bool selected)
{
    // Both states have the same size, so a tab keeps its place when the images are swapped.
    return draw(96, 30, selected ? QColor(0x4b, 0x4c, 0x4e) : QColor(0x2a, 0x2b, 0x2e),
                [&](QPainter &p, const QRectF &r) {
                    if (selected) {
                        // The bar takes the lowest 3 of the 30 rows. The caption is still centred
                        // on the full height, so it does not move when the tab is selected.
                        p.fillRect(QRectF(0, r.height() - 3, r.width(), 3), kAccent);
                    }
                    text(p, r, caption, selected ? Qt::white : kText, 13, selected);
                });
}

// The track is 16 pixels thick and 64 long, with width and height swapped for the vertical one.
QImage scrollBack(bool horizontal)
{
    const int w = horizontal ? 64 : 16, h = horizontal ? 16 : 64;
    return draw(w, h, QColor(0x2b, 0x2c, 0x2f), [&](QPainter &p, const QRectF &r) {
        pen(p, QColor(0x22, 0x22, 0x22), 1);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    });
}

// The handle is 10 pixels thick against the track's 16. It has no pen, so it can fill the
// rectangle to its edges without the half pixel inset.
QImage scrollHandle(bool horizontal)
{
    const int w = horizontal ? 40 : 10, h = horizontal ? 10 : 40;
    return draw(w, h, Qt::transparent, [&](QPainter &p, const QRectF &r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x66, 0x66, 0x66));
        p.drawRoundedRect(r, 4, 4);
    });
}

// Pairs a file name with the function that draws it. The name points to a string literal and is
// not owned, and nothing is drawn until make is called.
struct Entry {
    const char *name;
    std::function<QImage()> make;
};
} // namespace

// Returns 0 when all images were written, 1 when at least one could not be, and 2 when no folder
// was given.
int main(int argc, char **argv)
{
    // Has to come before the application object, whose constructor chooses the platform plugin.
    // The offscreen one lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts need a QGuiApplication, so it must exist before a caption is drawn. It also takes the
    // options Qt knows out of argc and argv, which is why the arguments are read after it.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too and accepts a folder that already exists. If it cannot be
    // created, the images fail to save below.
    QDir().mkpath(out);

    // Escaped UTF-8 bytes keep the captions independent of the source file's encoding. The lambdas
    // below capture them by value.
    const QString cn = QString::fromUtf8("\xe7\xb3\xbb\xe7\xbb\x9f\xe5\x87\xbd\xe6\x95\xb0");     // system functions
    const QString cnFile = QString::fromUtf8("\xe6\x96\x87\xe4\xbb\xb6\xe5\x87\xbd\xe6\x95\xb0"); // file functions
    const QString cnUi = QString::fromUtf8("\xe7\x95\x8c\xe9\x9d\xa2\xe6\x8e\xa7\xe4\xbb\xb6");   // UI controls

    // Each entry becomes one file. QImage::save() takes the format from the name's extension, so
    // changing an extension changes what is written.
    const Entry entries[] = {
        {"myapp.ico", [] {
             // Later shapes cover earlier ones. The small blue disc reaches about 17.6 from the
             // white disc's centre, just past that disc's radius of 17, so it opens the rim.
             return draw(64, 64, Qt::transparent, [](QPainter &p, const QRectF &r) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(kAccent);
                 p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 12, 12);
                 p.setBrush(Qt::white);
                 p.drawEllipse(QPointF(30, 34), 17, 17);
                 p.setBrush(kAccent);
                 p.drawEllipse(QPointF(38, 27), 7, 7);
                 p.setBrush(Qt::white);
                 p.drawEllipse(QPointF(52, 13), 6, 6);
             });
         }},
        {"content_back.png", [] {
             return draw(64, 64, kDark, [](QPainter &p, const QRectF &r) {
                 pen(p, QColor(0x55, 0x55, 0x55), 1);
                 p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
             });
         }},
        {"button_back_icon.png", [] { return buttonBack(QColor(0x4a, 0x4b, 0x4d), QColor(0x3a, 0x3b, 0x3d)); }},
        {"button_hover_icon.png", [] { return buttonBack(QColor(0x5e, 0x60, 0x63), QColor(0x4b, 0x4c, 0x4e)); }},
        {"button_click_icon.png", [] { return buttonBack(QColor(0x1f, 0x5f, 0xa8), QColor(0x17, 0x4a, 0x85)); }},
        {"search_back.png", [] {
             return draw(120, 24, Qt::transparent, [](QPainter &p, const QRectF &r) {
                 p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1));
                 p.setBrush(Qt::white);
                 p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
             });
         }},
        {"min_window_icon.jpg", [] {
             // JPEG has no transparency, so this image gets an opaque background, unlike the other
             // window buttons.
             return draw(24, 24, kDark, [](QPainter &p, const QRectF &) {
                 pen(p, Qt::white, 2);
                 p.drawLine(QPointF(6, 16), QPointF(18, 16));
             });
         }},
        {"max_window_icon.png", [] {
             return draw(24, 24, Qt::transparent, [](QPainter &p, const QRectF &) {
                 pen(p, Qt::white, 1.6);
                 p.drawRect(QRectF(6, 6, 12, 12));
             });
         }},
        {"max_window_restore_icon.png", [] {
             return draw(24, 24, Qt::transparent, [](QPainter &p, const QRectF &) {
                 pen(p, Qt::white, 1.4);
                 p.drawRect(QRectF(5, 9, 10, 10));
                 // Only the visible part of the rear window: the line starts on the front square's
                 // top edge at (9, 9) and ends on its right edge at (15, 15), so the front square
                 // seems to cover the rest.
                 p.drawPolyline(QPolygonF({QPointF(9, 9), QPointF(9, 5), QPointF(19, 5), QPointF(19, 15),
                                           QPointF(15, 15)}));
             });
         }},
        {"close_window_icon.png", [] {
             return draw(24, 24, Qt::transparent,
                         [](QPainter &p, const QRectF &r) { cross(p, r, Qt::white, 7, 1.8); });
         }},
        {"catch_screen_icon.png", [] {
             // The small box stands on the body's upper edge at y 9, and the circle sits at the
             // body's centre, (16, 17.5).
             return draw(32, 32, Qt::transparent, [](QPainter &p, const QRectF &) {
                 pen(p, Qt::white, 2);
                 p.drawRoundedRect(QRectF(4, 9, 24, 17), 3, 3);
                 p.drawRect(QRectF(11, 5, 10, 4));
                 p.drawEllipse(QPointF(16, 17.5), 5, 5);
             });
         }},
        {"run_icon.png", [] {
             return draw(32, 32, Qt::transparent, [](QPainter &p, const QRectF &) {
                 triangle(p, QPointF(9, 6), QPointF(26, 16), QPointF(9, 26), kGreen);
             });
         }},
        {"stop_icon.png", [] {
             return draw(32, 32, Qt::transparent, [](QPainter &p, const QRectF &) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0xe0, 0x4f, 0x4f));
                 p.drawRoundedRect(QRectF(8, 8, 16, 16), 2, 2);
             });
         }},
        {"tree_back.png", [] { return draw(32, 32, QColor(0x24, 0x25, 0x29), [](QPainter &, const QRectF &) {}); }},
        {"goback_icon.png", [] {
             // An open polyline with its tip on the left at (8, 12), halfway down the image.
             return draw(24, 24, Qt::transparent, [](QPainter &p, const QRectF &) {
                 pen(p, Qt::white, 2);
                 p.drawPolyline(QPolygonF({QPointF(14, 6), QPointF(8, 12), QPointF(14, 18)}));
             });
         }},
        {"project_icon.png", [] {
             return draw(24, 24, Qt::transparent, [](QPainter &p, const QRectF &r) {
                 folder(p, r, kAccent.lighter(130));
             });
         }},
        {"project_item_icon.png", [] {
             return draw(16, 16, Qt::transparent,
                         [](QPainter &p, const QRectF &r) { page(p, r, QColor(0xdd, 0xdd, 0xdd)); });
         }},
        {"project_dir_item.png", [] {
             return draw(16, 16, Qt::transparent, [](QPainter &p, const QRectF &r) { folder(p, r, kFolder); });
         }},
        {"project_tree_open.png", [] {
             // An open branch points down and a closed one, in the next entry, points right.
             return draw(12, 12, Qt::transparent, [](QPainter &p, const QRectF &) {
                 triangle(p, QPointF(2, 4), QPointF(10, 4), QPointF(6, 9), kText);
             });
         }},
        {"project_tree_close.png", [] {
             return draw(12, 12, Qt::transparent, [](QPainter &p, const QRectF &) {
                 triangle(p, QPointF(4, 2), QPointF(9, 6), QPointF(4, 10), kText);
             });
         }},
        {"command_icon.png", [cn] { return selectorTab(cn, false); }},
        {"command_icon_en.png", [] { return selectorTab("Functions", false); }},
        {"command_select_icon.png", [cn] { return selectorTab(cn, true); }},
        {"command_select_icon_en.png", [] { return selectorTab("Functions", true); }},
        {"script_function_icon.png", [cnFile] { return selectorTab(cnFile, false); }},
        {"script_function_icon_en.png", [] { return selectorTab("In file", false); }},
        {"script_function_select_icon.png", [cnFile] { return selectorTab(cnFile, true); }},
        {"script_function_select_icon_en.png", [] { return selectorTab("In file", true); }},
        {"ui_command_icon.png", [cnUi] { return selectorTab(cnUi, false); }},
        {"ui_command_icon_en.png", [] { return selectorTab("UI", false); }},
        {"ui_command_select_icon.png", [cnUi] { return selectorTab(cnUi, true); }},
        {"ui_command_select_icon_en.png", [] { return selectorTab("UI", true); }},
        {"command_in_back.png", [] { return draw(32, 32, QColor(0x2a, 0x2b, 0x2e), [](QPainter &, const QRectF &) {}); }},
        {"command_back_line.png", [] {
             // A plain fill still passes a callback that does nothing: draw() calls it
             // unconditionally, and an empty std::function would throw.
             return draw(32, 2, QColor(0x1c, 0x1c, 0x1e), [](QPainter &, const QRectF &) {});
         }},
        {"command_tree_open_icon.png", [] {
             return draw(12, 12, Qt::transparent, [](QPainter &p, const QRectF &) {
                 pen(p, kText, 1.5);
                 p.drawLine(QPointF(3, 6), QPointF(9, 6));
             });
         }},
        {"command_tree_close_icon.png", [] {
             // A plus is the minus of the open state with an upright stroke added. The level
             // stroke has the same coordinates in both, so it stays put when a branch opens or
             // closes.
             return draw(12, 12, Qt::transparent, [](QPainter &p, const QRectF &) {
                 pen(p, kText, 1.5);
                 p.drawLine(QPointF(3, 6), QPointF(9, 6));
                 p.drawLine(QPointF(6, 3), QPointF(6, 9));
             });
         }},
        {"search_command_icon.png", [] {
             return draw(20, 20, Qt::transparent,
                         [](QPainter &p, const QRectF &r) { magnifier(p, r, QColor(0x55, 0x55, 0x55)); });
         }},
        {"search_function_icon.png", [] {
             return draw(20, 20, Qt::transparent, [](QPainter &p, const QRectF &r) { magnifier(p, r, kText); });
         }},
        {"command_item_icon.png", [] {
             return draw(16, 16, Qt::transparent, [](QPainter &p, const QRectF &r) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0x8e, 0x6b, 0xd8));
                 p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
                 // The letter goes on last, over the box; text() sets its own pen, so the earlier
                 // NoPen does not hide it.
                 text(p, r, "f", Qt::white, 12, true);
             });
         }},
        {"command_item_select_icon.png", [] {
             return draw(16, 16, Qt::transparent, [](QPainter &p, const QRectF &r) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(kAccent);
                 p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
                 text(p, r, "f", Qt::white, 12, true);
             });
         }},
        {"command_item_select.png", [] {
             // The same box without a letter, in a darker accent.
             return draw(16, 16, Qt::transparent, [](QPainter &p, const QRectF &r) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(kAccent.darker(120));
                 p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
             });
         }},
        {"command_back.png", [] { return draw(32, 32, QColor(0x2a, 0x2b, 0x2e), [](QPainter &, const QRectF &) {}); }},
        {"horizal_scroll_back_icon.png", [] { return scrollBack(true); }},
        {"vertical_scroll_back_icon.png", [] { return scrollBack(false); }},
        {"horizal_scroll_icon.png", [] { return scrollHandle(true); }},
        {"vertical_scroll_icon.png", [] { return scrollHandle(false); }},
        {"file_close_icon.png", [] {
             return draw(14, 14, Qt::transparent,
                         [](QPainter &p, const QRectF &r) { cross(p, r, QColor(0xb0, 0xb2, 0xb3), 4, 1.4); });
         }},
        {"file_close_select_icon.png", [] {
             // The disc comes first, then the cross over it. The cross spans 4.5 to 9.5, well
             // within the disc's 1 to 13.
             return draw(14, 14, Qt::transparent, [](QPainter &p, const QRectF &r) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0xc8, 0x3c, 0x3c));
                 p.drawEllipse(r.adjusted(1, 1, -1, -1));
                 cross(p, r, Qt::white, 4.5, 1.4);
             });
         }},
        {"clear_set.png", [] {
             return draw(24, 24, Qt::transparent, [](QPainter &p, const QRectF &) {
                 pen(p, Qt::white, 1.6);
                 p.drawLine(QPointF(5, 7), QPointF(19, 7));
                 p.drawLine(QPointF(10, 4), QPointF(14, 4));
                 // The sides narrow from 10 pixels at the top to 8 at the bottom. The line is left
                 // open at y 7, where the lid already closes it.
                 p.drawPolyline(QPolygonF({QPointF(7, 7), QPointF(8, 20), QPointF(16, 20), QPointF(17, 7)}));
             });
         }},
        {"connect_phone_icon.png", [] {
             return draw(32, 32, Qt::transparent, [](QPainter &p, const QRectF &) {
                 pen(p, Qt::white, 2);
                 p.drawRoundedRect(QRectF(10, 4, 12, 24), 2, 2);
                 // With the round cap a point becomes a dot as wide as the pen, 2 pixels here.
                 p.drawPoint(QPointF(16, 24));
             });
         }},
    };

    int failures = 0;
    int count = 0;
    // A failed image is reported and the loop goes on, so one run names each file that could not
    // be written.
    for (const Entry &e : entries) {
        const QString path = out + "/" + QString::fromLatin1(e.name);
        // Draws the image and saves it at once, so only one finished image is held at a time.
        // save() returns false if the file cannot be written or the format is not supported.
        if (!e.make().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
        ++count;
    }
    std::printf("%d images drawn into %s\n", count, qPrintable(out));
    // One failure is enough for a non-zero exit status, so a calling script can stop on an
    // incomplete set.
    return failures ? 1 : 0;
}
