#pragma once

#include <QStringList>
#include <QTextLayout>
#include <QWidget>

// The lines above the steps tableau: the total in bold, then what happens at the step (at step 0
// after the sentence on the staircase start), each paragraph wrapped at word boundaries to the
// widget's width.
//
// The text is laid out once per text and width: the window's layout asks for the height at the
// width it gives, and the paint draws the same layout. A word-wrapped label would lay its text
// out anew for each size it is asked for and for each paint. A new text asks the window's layout
// for its height again; a text of the same height moves nothing else in the window.
class CStepSummary : public QWidget {
public:
    explicit CStepSummary(QWidget* parent = nullptr);

    // The paragraphs, the first in bold.
    void SetParagraphs(const QStringList& paragraphs);
    const QStringList& GetParagraphs() const { return m_paragraphs; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lays the text out to width, unless it is laid out to that width already.
    void LayOut(int width) const;

    QStringList m_paragraphs;
    mutable QTextLayout m_layout;
    mutable bool m_laidOut = false; // the text is laid out to m_width
    mutable int m_width = 0;        // the width the text was last laid out to
    mutable int m_height = 0;       // the text's height at m_width
};
