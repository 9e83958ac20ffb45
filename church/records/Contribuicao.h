#pragma once
// TContribuicao: one collection of the church, recorded gift by gift (TcontribuicaoMembro) and
// finalised into finance. A new contribution is stored with its first line; from then on each line
// is stored as it is added or deleted, in a batch that also brings the found amount (VALORAPURADO)
// up to date. A card gift writes its card records (kind "9", document the line's key) with the
// line. Finalising posts one credit movement (kind "R", document the contribution) per total of the
// offering types, with the total's cash part, and the state "F", all in one batch; a card part
// reaches the account when finance receives its card records. The server refuses to finalise a
// finalised contribution.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::igreja {

class TContribuicao : public qv::core::TClasseBase {
 public:
  TContribuicao();
  ~TContribuicao() override;

  // Filled by the read.
  qv::core::TListaObjetos ListaDadosContribuicaoMembro;
  qv::core::TListaObjetos ItensOldContribuicao;

  void DepoisDoRead() override;
  // The logged company; a contribution being typed ("I") is stored in progress ("A").
  void AntesDeInserir() override;

  static constexpr std::string_view kIniciando = "I";
  static constexpr std::string_view kAndamento = "A";
  static constexpr std::string_view kFinalizada = "F";
};

class TcontribuicaoMembro : public qv::core::TClasseBase {
 public:
  TcontribuicaoMembro();
  static constexpr int kDinheiro = 0;
  static constexpr int kCartao = 1;
};

namespace contribuicao {

inline constexpr std::string_view kNaoIdentificado = "NÃO IDENTIFICADO";
inline constexpr std::string_view kJaFinalizada = "Contribuição já finalizada, não é possível finalizar novamente!";
inline constexpr std::string_view kCabecalhoInvalido =
    "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:";

// "Iniciando", "Em Andamento", "Finalizado" or "Não Registrado".
std::string TextoSituacao(std::string_view situacao);

// One gift line as the totals and the found amount see it.
struct Linha {
  std::int64_t codTipoOferta = 0;
  std::string tipoOferta;  // the offering type's description
  bool comMembro = false;
  qv::data::Currency valor;
  int formaPagamento = TcontribuicaoMembro::kDinheiro;
};

struct Total {
  std::int64_t codigo = 0;               // the offering type
  std::string descricao;                 // the key: the type, with " - NÃO IDENTIFICADO" for gifts without member
  std::string descricaoFinanceiro;       // the type's own description
  qv::data::Currency valor;              // every gift, cash and card
  qv::data::Currency dinheiro;           // the cash part, which finalising posts
};

// The sum of the lines' values.
qv::data::Currency ValorApurado(const std::vector<Linha>& linhas);
// One total per offering type and identification, ordered by their description.
std::vector<Total> TotaisTipoOferta(const std::vector<Linha>& linhas);
// The contribution's stored lines with their offering types' descriptions (read once).
std::vector<Linha> LinhasDe(const qv::core::TListaObjetos& linhas);

// The line check: " - Tipo Oferta. " without offering type, " - Valor da Contribuição. " for a
// value of 0 (a negative value passes).
std::vector<std::string> ChecaLinha(const qv::core::TClasseBase& linha);
// The card check: administrator, dates, authorisation and instalments.
struct DadosCartao {
  std::int64_t codAdministradora = 0;
  qv::data::DateTime movimento;
  qv::data::DateTime bomPara;
  std::string autorizacao;
  std::string parcelas;
};
std::vector<std::string> ChecaCartao(const DadosCartao& c);
// The header check before the first line is stored, and before the header is saved.
std::vector<std::string> ChecaCabecalho(const qv::core::TClasseBase& cabecalho);
// The heading and one item per line.
std::string TextoChecagem(const std::vector<std::string>& itens);

// When the administrator's money is due: `dias` after the movement, at the same time of day.
qv::data::DateTime BomPara(const qv::data::DateTime& movimento, int dias);
// "1" when the text is no whole number.
int QuantidadeParcelas(std::string_view texto);

// Stores one line (with its card records for a card gift) and the found amount; a new
// contribution is stored first, in the same batch. The line takes its key from the lines' sequence
// when it has none. Any failure rolls the batch back whole and is raised as it came.
void IncluiLinha(TContribuicao& cabecalho, bool novo, qv::core::TClasseBase& linha,
                 const std::optional<DadosCartao>& cartao);
// Deletes one line with its open card records and brings the found amount up to date, in one
// batch; refused for a finalised contribution or when one of its card records was received.
void ExcluiLinha(std::int64_t codigoLinha);
// Deletes a contribution with its lines and their open card records in one batch; refused when it
// is finalised or when one of its card records was received.
void Exclui(std::int64_t codigo);
// Saves the header by key ("I" becomes "A").
void GravaCabecalho(TContribuicao& cabecalho);

// "REC," + the contribution's description + " - " + the total's, as the movement keeps it.
std::string DescricaoMovimento(std::string_view descricao, std::string_view total);
// Finalises the contribution read afresh by key: refused when it is already finalised
// (kJaFinalizada), when it has no lines, or when an offering type lacks a financial setting
// (nothing written). Answers the totals posted.
std::vector<Total> Finaliza(std::int64_t codigo);
// Marks the contribution printed, once.
void MarcaImpresso(std::int64_t codigo);

// The receipt text of a gift.
std::string DescricaoRecibo(std::string_view tipoOferta, int formaPagamento);

}  // namespace contribuicao

}  // namespace qv::igreja
