// Converts a picture that Qt can read (here the program's XPM icon) into a PNG with an alpha
// channel, so that the icon is kept in one place and made for the icon theme at build time.
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: xpmtopng INPUT OUTPUT.png\n", stderr);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "xpmtopng: cannot read %s\n", argv[1]);
        return 1;
    }
    // An XPM reads as an indexed image; a true-colour image with alpha keeps the transparent
    // background whatever palette the source has.
    if (!picture.convertToFormat(QImage::Format_ARGB32)
             .save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "xpmtopng: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
