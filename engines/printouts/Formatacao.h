#pragma once

// Number, date and document texts of the fiscal printouts. Amounts always use "," for decimals
// and "." for thousands, whatever the machine's regional settings.
#include "engines/core/DFeDateTime.h"

#include <string>
#include <string_view>

namespace printouts {

// Float mask: "0" a digit always shown, "#" an optional digit, "." the decimal position, ","
// left of it turns on grouping; literal characters before the first digit are kept ("-,0.00").
// An empty mask means ",0.00".
std::string FormatarFloat(std::string_view mascara, double valor);
// The mask of n decimals with grouping: "0" when n < 1, else ",0." and n zeros.
std::string MascaraDecimais(int casas);
// ",0.00"
std::string FormatarValor(double valor);

std::string FormatarData(dfe::TDateTime v);      // dd/mm/yyyy, empty when zero
std::string FormatarDataHora(dfe::TDateTime v);  // dd/mm/yyyy hh:nn:ss, empty when zero
std::string FormatarHora(dfe::TDateTime v);      // hh:nn:ss, empty when the time is midnight or zero

std::string ZerosEsquerda(std::string_view s, int tamanho);
std::string SubstituirTodos(std::string s, std::string_view de, std::string_view para);

std::string FormatarCNPJ(std::string_view s);      // 99.999.999/9999-99
std::string FormatarCPF(std::string_view s);       // 999.999.999-99
std::string FormatarCNPJouCPF(std::string_view s); // by the count of digits (14: CNPJ); empty stays empty
std::string FormatarCEP(int cep);                  // 99999-999
std::string FormatarFone(std::string_view fone);
// nNF zero-padded to nine digits in groups of three ("000.004.321"), or plain.
std::string FormatarNumeroNF(int nNF, bool formatar);
// The 44 digits in groups of four separated by a blank.
std::string FormatarChave(std::string_view chave);

}  // namespace printouts
