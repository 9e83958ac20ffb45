/*
 * Holds the fixed wording for messages, log file prefixes and amounts in words as compile-time
 * constants. Some are whole messages; others are pieces or templates that the calling code
 * completes, so their spaces and markers matter as much as their words.
 */
#pragma once
// Texts the core shows or writes; kept byte for byte, typos included, because users and other
// programs know them.

#include <string_view>

namespace qv::core::textos {

inline constexpr std::string_view kProduto = "Quorvane";

inline constexpr std::string_view kErroEscreverLog = "Erro ao escrever aquivo de log";
inline constexpr std::string_view kErroEscreverLogDetalhe = "api.GravalogDFe";
inline constexpr std::string_view kChaveCurta = "Esta Chave possui menos de 44 caracteres";
inline constexpr std::string_view kChaveInvalida = "Chave Inválida";
inline constexpr std::string_view kVerifiqueChave = "Verifique a chave!";
inline constexpr std::string_view kDataInicialMaior = "A data inicial não pode ser maior que a final";
// The two pieces go around the CEP's digits: "CEP " + "123" + " inválido!".
inline constexpr std::string_view kCepInvalidoInicio = "CEP ";
inline constexpr std::string_view kCepInvalidoFim = " inválido!";
// TDescricao::Valida fills %s with the field's name and %d with the limit, by a replacer that
// knows only these two markers.
inline constexpr std::string_view kDescricaoMinimo = "%s deve ter no mínimo %d";
inline constexpr std::string_view kDescricaoMaximo = "%s deve ter no máximo %d";
inline constexpr std::string_view kCpfCnpjInvalido = "CPF/CNPJ inválido!";

// Log file prefixes.
inline constexpr std::string_view kPrefixoLogDFe = "ZIRO_";
// Also starts with the prefix above, so a search for names beginning with that one finds these
// files too.
inline constexpr std::string_view kPrefixoLogEmail = "ZIRO_EMAIL_";

// Amount in words.
inline constexpr std::string_view kMil = " mil";
inline constexpr std::string_view kMilReais = " mil reais";
inline constexpr std::string_view kReal = " real";
inline constexpr std::string_view kReais = " reais";
inline constexpr std::string_view kCentavo = " centavo";
inline constexpr std::string_view kCentavos = " centavos";

}  // namespace qv::core::textos
