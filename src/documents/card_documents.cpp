#include "documents/card_documents.h"

#include "documents/word_forms.h"

namespace documents {

void CardDocuments::INP_Blank000() { MarkPagesWithForms(s_); }

}  // namespace documents
