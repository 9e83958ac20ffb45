#pragma once
// Readers of the e-commerce platform's answers. Members are found by exact name; an integer is
// read from a JSON number or a string of digits, a real from a number or its text with a point,
// a date from "YYYY-MM-DD". A member the reading needs that is missing or of another kind makes the
// whole answer unreadable: the reader raises AppError naming it. JSON null reads as empty, 0 or no
// date.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "integrations/ecommerce/TrayDados.h"

namespace qv::ecommerce {

// The answer's text as JSON; nullopt when it is not JSON.
std::optional<nlohmann::json> LeJsonTray(std::string_view corpo);

// The platform id of a create, update or delete answer (`id`).
int LeIdTray(const nlohmann::json& resposta);
// The first cause of a catalogue error answer (`causes`, an array of strings); nullopt without one.
std::optional<std::string> PrimeiraCausaTray(const nlohmann::json& resposta);
// The first cause of a refused status registration (`causes`.`OrderStatus`.`status`); nullopt
// when the answer does not hold that array.
std::optional<std::string> CausaStatusTray(const nlohmann::json& resposta);

// The orders of a listing page, in order; elements dated "0000-00-00" give none.
std::vector<TPedidoPesquisaDadosTrayRetorno> LeListagemPedidosTray(const nlohmann::json& resposta);
// A complete order with its customer and the products sold, and the counts of its payments and
// invoices.
TPedidoDadosImportacao LePedidoCompletoTray(const nlohmann::json& resposta);

}  // namespace qv::ecommerce
