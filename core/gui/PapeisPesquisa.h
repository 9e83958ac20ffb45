#pragma once
// The registers of the rooms above that the search windows' own filters read: the rooms that define
// them install their classes at start (core/data/ClasseDeCima.h).

namespace qv::core::gui {

// The network's tags, offered by the tag filter of a search.
struct PapelTags {
  static constexpr const char* kClasse = "TTags";
};

}  // namespace qv::core::gui
