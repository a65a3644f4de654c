/*
 * Replaces each host pointer left null with a shared object whose calls do nothing, so the card
 * can call its hosts without null checks.
 */
#include "card/card_hosts.h"

namespace card {

CardHosts CardHosts::withDefaults() const {
  // Static, because the returned struct holds bare pointers to these objects, which must outlive
  // the call; every caller gets the same ones.
  static CompanionWindows noWindows;
  static RecordLists noLists;
  static NewRecordEntry noNewRecord;
  static ValueEditor noEditor;
  static dynamics::ChartsPage noCharts;
  static Documents noDocuments;
  static Forecast noForecast;
  static Appearance noAppearance;
  static Users noUsers;
  static CardEvents noEvents;
  CardHosts h = *this;
  if (!h.windows) h.windows = &noWindows;
  if (!h.lists) h.lists = &noLists;
  if (!h.newRecord) h.newRecord = &noNewRecord;
  if (!h.editor) h.editor = &noEditor;
  if (!h.charts) h.charts = &noCharts;
  if (!h.documents) h.documents = &noDocuments;
  if (!h.forecast) h.forecast = &noForecast;
  if (!h.appearance) h.appearance = &noAppearance;
  if (!h.users) h.users = &noUsers;
  if (!h.events) h.events = &noEvents;
  return h;
}

}  // namespace card
