/*
 * Supplies the code lists and help texts of the bank-slip settings. TBoletoController creates the
 * generic module, whose methods return fixed data and keep no state, so they can be called in any
 * order.
 */
#include "finance/ModuloBancario.h"

namespace qv::finance {

namespace {

// One entry per value of an ordinal list: code = the position.
CodigosModuloBancario Ordinais(std::initializer_list<const char*> nomes) {
  // The code is the position written as text, so "PERCENTUAL" in TipoMulta is "1" and "ISENTO" is
  // "2". Inserting or moving a name renumbers those after it, and a code stored earlier would then
  // point at another entry; new names belong at the end.
  CodigosModuloBancario r;
  int i = 0;
  for (const char* n : nomes) r.emplace_back(std::to_string(i++), n);
  return r;
}

}  // namespace

// These codes are written out rather than counted, so reordering the entries changes the order
// shown but not what a code means.
CodigosModuloBancario TModuloBancarioGenerico::EspecieTitulo() const {
  return {{"DM", "DUPLICATA MERCANTIL"},  {"DS", "DUPLICATA DE SERVICO"},   {"LC", "LETRA DE CÂMBIO"},
          {"NP", "NOTA PROMISSORIA "},    {"NR", "NOTA PROMISSORIA RURAL"}, {"RC", "RECIBO"},
          {"AP", "APOLICE DE SEGURO"},    {"BDP", "BOLETO DE PROPOSTA"},    {"CH", "CHEQUE"},
          {"ND", "NOTA PROMISSORIA DIRETA"}};
}

// The remittance occurrences come with the slip engine; until it is here the list is empty and its
// choice stays disabled.
CodigosModuloBancario TModuloBancarioGenerico::TipoOcorrencia() const { return {}; }

CodigosModuloBancario TModuloBancarioGenerico::TipoMora() const {
  return Ordinais({"VALOR DIA", "TAXA MENSAL", "ISENTO", "VALOR MENSAL", "TAXA DIARIA"});
}

CodigosModuloBancario TModuloBancarioGenerico::TipoMulta() const { return Ordinais({"VALOR FIXO", "PERCENTUAL", "ISENTO"}); }

CodigosModuloBancario TModuloBancarioGenerico::TipoCarteira() const {
  return Ordinais({"SIMPLES", "REGISTRADA", "ELETRONICA"});
}

CodigosModuloBancario TModuloBancarioGenerico::TipoDesconto() const {
  return Ordinais({"NAO CONCEDER DESCONTO", "VALOR FIXO ATE DATA INFORMADA", "PERCENTUAL ATE DATA INFORMADA",
                   "VALOR ANTECIPACAO DIA CORRIDO", "VALOR ANTECIPACAO DIA UTIL",
                   "PERCENTUAL SOBRE VALOR NOMINAL DIA CORRIDO", "PERCENTUAL SOBRE VALOR NOMINAL DIA UTIL",
                   "CANCELAMENTO DESCONTO"});
}

CodigosModuloBancario TModuloBancarioGenerico::TipoCobranca() const {
  return Ordinais({"SIMPLES", "VINCULADA", "CAUCIONADA", "DESCONTADA", "VENDOR", "DIRETA", "SIMPLES RAP COM REG",
                   "CAUCIONADA RAP COM REG", "DIRETA ESPECIAL"});
}

std::string TModuloBancarioGenerico::InfCarteira() const { return "Não Preencher"; }
std::string TModuloBancarioGenerico::InfDesconto() const { return "Valor desconto  que  deverá  ser concedido."; }
std::string TModuloBancarioGenerico::InfMulta() const {
  return "Pena pecuniária, a ser aplicada pelo atraso do pagamento do título de cobrança.";
}
std::string TModuloBancarioGenerico::InfMora() const {
  return "Percentual cobrado sobre o valor da dívida aumentando o montante inicial após vencimento.";
}

// The bank's code, name and layout do not affect the result for now. Each call makes a new module,
// which the caller owns.
std::unique_ptr<IModuloBancario> TBoletoController::GetModuloBancario(const std::string&, const std::string&, int) {
  return std::make_unique<TModuloBancarioGenerico>();
}

}  // namespace qv::finance
