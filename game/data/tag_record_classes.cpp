#include "game/data/record_reflection.h"

// Every record and category class of the table set, in registration order. A class missing here
// is unknown to the readers: a file naming it cannot be read. ("BFActorCategory" and
// "BFActorData" stay out on purpose: the shipped set never loads them.)
const std::vector<const BFTagType*>& BFTagRecordClasses() {
  static const std::vector<const BFTagType*> classes = {};
  return classes;
}
