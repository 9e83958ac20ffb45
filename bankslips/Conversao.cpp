/*
 * Translates enumerations to and from their text codes through constant pair tables. Each public
 * function picks a table and hands over to ParaTexto or DeTexto, which leave the search to
 * dfeConversao. To add a code, extend both lists of its table and raise N; the functions stay as
 * they are.
 */
#include "bankslips/Conversao.h"

#include <array>

#include "engines/core/DFeConversao.h"

namespace qv::boleto {

namespace {

// A pair table: the codes and the members they stand for, in the order the ties are settled in.
template <typename E, std::size_t N>
struct TabelaCodigos {
  // textos[i] and valores[i] form a pair. N caps both lists, but a list that is too short still
  // compiles and is filled up with empty texts or zeros, so the two must grow together.
  std::array<std::string_view, N> textos;
  std::array<int, N> valores;

  std::string ParaTexto(E t) const { return dfeConversao::EnumeradoToStr(static_cast<int>(t), textos, valores); }
  E DeTexto(bool& ok, std::string_view s) const {
    // The cast happens on a miss too, so ok alone tells a real first member from a failed search.
    return static_cast<E>(dfeConversao::StrToEnumerado(ok, s, textos, valores));
  }
};

template <typename E>
constexpr int Ordinal(E e) {
  return static_cast<int>(e);
}

using Op = TOperacao;
// "GERA_TICKET" stands fifth but is the last member's code.
constexpr TabelaCodigos<TOperacao, 10> kOperacao{
    {"INCLUI_BOLETO", "ALTERA_BOLETO", "BAIXA_BOLETO", "CONSULTA_BOLETO", "GERA_TICKET", "CONSULTA_BOLETO_DETALHE",
     "PIX_CRIAR", "PIX_CANCELAR", "PIX_CONSULTAR", "CANCELAR_BOLETO"},
    {Ordinal(Op::tpInclui), Ordinal(Op::tpAltera), Ordinal(Op::tpBaixa), Ordinal(Op::tpConsulta), Ordinal(Op::tpTicket),
     Ordinal(Op::tpConsultaDetalhe), Ordinal(Op::tpPIXCriar), Ordinal(Op::tpPIXCancelar), Ordinal(Op::tpPIXConsultar),
     Ordinal(Op::tpCancelar)}};

// The plain numbers are the ordinals of TCodigoJuros, text i for member i; reordering the
// enumeration would shift the codes without a compile error.
constexpr TabelaCodigos<TCodigoJuros, 5> kJuros{
    {"VALOR_POR_DIA", "TAXA_MENSAL", "ISENTO", "VALOR_MENSAL", "TAXA_DIARIA"}, {0, 1, 2, 3, 4}};

using Neg = TCodigoNegativacao;
// The texts do not all echo the member names: "DEVOLVER" stands for cnNaoProtestar and "PROTESTAR"
// for cnProtestarCorrido.
constexpr TabelaCodigos<TCodigoNegativacao, 8> kNegativacao{
    {"NENHUM", "PROTESTAR", "PROTESTAR_UTEIS", "DEVOLVER", "NEGATIVAR", "NAO_NEGATIVAR", "CANCELAMENTO",
     "NEGATIVAR_UTEIS"},
    {Ordinal(Neg::cnNenhum), Ordinal(Neg::cnProtestarCorrido), Ordinal(Neg::cnProtestarUteis),
     Ordinal(Neg::cnNaoProtestar), Ordinal(Neg::cnNegativar), Ordinal(Neg::cnNaoNegativar),
     Ordinal(Neg::cnCancelamento), Ordinal(Neg::cnNegativarUteis)}};

constexpr TabelaCodigos<TTipo_Pagamento, 4> kPagamento{{"ACEITA_QUALQUER_VALOR", "ACEITA_VALORES_ENTRE_MINIMO_MAXIMO",
                                                        "NAO_ACEITA_VALOR_DIVERGENTE", "SOMENTE_VALOR_MINIMO"},
                                                       {0, 1, 2, 3}};

// "S" comes first, so a text that is neither code reads as atSim with ok false.
constexpr TabelaCodigos<TAceiteTitulo, 2> kAceite{
    {"S", "N"}, {Ordinal(TAceiteTitulo::atSim), Ordinal(TAceiteTitulo::atNao)}};

constexpr TabelaCodigos<TMetodoHTTP, 5> kMetodo{{"POST", "GET", "PATCH", "PUT", "DELETE"}, {0, 1, 2, 3, 4}};

}  // namespace

std::string OperacaoToStr(TOperacao t) { return kOperacao.ParaTexto(t); }
TOperacao StrToOperacao(bool& ok, std::string_view s) { return kOperacao.DeTexto(ok, s); }
std::string CodigoJurosToStr(TCodigoJuros t) { return kJuros.ParaTexto(t); }
TCodigoJuros StrToCodigoJuros(bool& ok, std::string_view s) { return kJuros.DeTexto(ok, s); }
TCodigoNegativacao StrToCodigoNegativacao(bool& ok, std::string_view s) { return kNegativacao.DeTexto(ok, s); }
std::string TipoPagamentoToStr(TTipo_Pagamento t) { return kPagamento.ParaTexto(t); }
TTipo_Pagamento StrToTipoPagamento(bool& ok, std::string_view s) { return kPagamento.DeTexto(ok, s); }
std::string AceiteToStr(TAceiteTitulo t) { return kAceite.ParaTexto(t); }
TAceiteTitulo StrToAceite(bool& ok, std::string_view s) { return kAceite.DeTexto(ok, s); }
std::string MetodoHTTPToStr(TMetodoHTTP t) { return kMetodo.ParaTexto(t); }

}  // namespace qv::boleto
