#pragma once
// What the documents do for the record card: at its load, the pages that have a Word form of
// their own are marked (PageHasBlank), which shows the card's page-form picture on them.

#include "card/card_hosts.h"

namespace model {
class Session;
}

namespace documents {

class CardDocuments : public card::Documents {
 public:
  explicit CardDocuments(model::Session& s) : s_(s) {}
  void INP_Blank000() override;

 private:
  model::Session& s_;
};

}  // namespace documents
