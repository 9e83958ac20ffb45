#pragma once
// The text codes some enumerations travel as in the banks' registration messages. From text: letter case
// ignored, no trimming, the last matching code wins; no match gives the table's first member with ok false.

#include <string>
#include <string_view>

#include "bankslips/Enumeracoes.h"

namespace qv::boleto {

std::string OperacaoToStr(TOperacao t);
TOperacao StrToOperacao(bool& ok, std::string_view s);
std::string CodigoJurosToStr(TCodigoJuros t);
TCodigoJuros StrToCodigoJuros(bool& ok, std::string_view s);
TCodigoNegativacao StrToCodigoNegativacao(bool& ok, std::string_view s);
std::string TipoPagamentoToStr(TTipo_Pagamento t);
TTipo_Pagamento StrToTipoPagamento(bool& ok, std::string_view s);
std::string AceiteToStr(TAceiteTitulo t);
TAceiteTitulo StrToAceite(bool& ok, std::string_view s);
std::string MetodoHTTPToStr(TMetodoHTTP t);

}  // namespace qv::boleto
