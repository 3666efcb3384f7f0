#include "velkdoc.h"

#include <QIODevice>

bool CVelkDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CVelkDoc::DeleteContents() {
    m_problem = Problem();
}

void CVelkDoc::SetProblem(const Problem& problem) {
    m_problem = problem;
    SetModifiedFlag();
}

bool CVelkDoc::Serialize(QIODevice& file, bool storing, QString& error) {
    if (storing) {
        file.write(FormatProblemFile(m_problem));
        return true;
    }

    ParsedProblemFile parsed = ReadProblemFile(file);
    if (!parsed.problem) {
        error = parsed.error;
        return false;
    }
    m_problem = *parsed.problem;
    return true;
}
