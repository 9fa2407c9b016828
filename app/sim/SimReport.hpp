// Writes a run's result: the JSON object of --json, or the short summary with a picture of the field.
#pragma once

#include <string>

#include "app/sim/SimResult.hpp"

namespace bobblimo::sim {

class SimReport {
public:
    /// One JSON object on one line, fields in a fixed order, so equal runs print equal bytes.
    [[nodiscard]] static std::string Json(const SimResult& result);
    /// A few lines for a person, then the field: one letter per bubble colour, odd rows indented.
    [[nodiscard]] static std::string Summary(const SimResult& result);
    /// The field alone, as in the summary.
    [[nodiscard]] static std::string Picture(const SimResult& result);
};

}  // namespace bobblimo::sim
