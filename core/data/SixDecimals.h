#pragma once

// How the store keeps a coordinate, time stamp or distance: six digits after the
// point, as the text "%.6f" writes them (internal to core/data). The value bound
// is the double SQLite's own parser reads from that text, so the stored number is
// exactly the one the text would give, without writing or parsing any text: that
// costs a third of a save.
//
//   if (auto stored = store::sixDecimalDouble(latitude)) bind(*stored);
//   else bind(store::sixDecimalText(latitude));   // huge or negative-zero values

#include <optional>
#include <string>

namespace store {

// nullopt for a value not finite (stored as NULL), for a magnitude of 4e9 or more,
// and for one whose text is "-0.000000": those go as text.
std::optional<double> sixDecimalDouble(double value);
// The six-decimal text; empty for a value not finite.
std::string sixDecimalText(double value);

} // namespace store
