#pragma once

#include "platform/document.h"
#include "problemfile.h"

// The document of velk: stores the problem in a velk problem file (problemfile.h) and reads it
// back. The problem itself lives in the view and the process-wide tables; the document writes
// what the view holds, and keeps the problem of an opened file for the view to start from.
class CVelkDoc : public CDocument {
public:
    bool OnNewDocument() override;
    void DeleteContents() override;
    // Reading parses the whole file before anything changes; a file that is not a velk problem
    // file leaves the document as it was.
    bool Serialize(QIODevice& file, bool storing, QString& error) override;

    // The problem of the file last opened; no size after New. The view starts over from it.
    const Problem& GetOpenedProblem() const { return m_openedProblem; }

private:
    Problem m_openedProblem;
};
