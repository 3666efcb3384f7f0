#pragma once

#include "platform/document.h"
#include "problemfile.h"

// The document of velk: the problem (size and entered prices), stored in a velk problem file
// (problemfile.h) and read back. The view starts from it on New and Open, and tells it of every
// change to the size or the prices.
class CVelkDoc : public CDocument {
public:
    bool OnNewDocument() override;
    void DeleteContents() override;
    // Reading parses the whole file before anything changes; a file that is not a velk problem
    // file leaves the document as it was.
    bool Serialize(QIODevice& file, bool storing, QString& error) override;

    // The problem: no size after New, the file's after Open, the view's after its last change.
    const Problem& GetProblem() const { return m_problem; }
    // The problem as the view now holds it, after a change: the document is modified.
    void SetProblem(const Problem& problem);

private:
    Problem m_problem;
};
