#pragma once
// The Portuguese text of a CT-e or CT-e OS result code of the tax authority, for the "Mensagem: "
// line of the drivers' messages about sends, consultations and events.

#include <string>
#include <string_view>

namespace qv::cte {

// The text of `status` in the CT-e result codes (authorisations, rejections, denials); for a code
// the table does not hold, `motivo`: the reason the authority's answer itself gave.
std::string RetornaErro(int status, std::string_view motivo = {});

}  // namespace qv::cte
