#include "velkdoc.h"

bool CVelkDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CVelkDoc::Serialize(QIODevice&, bool) {}
