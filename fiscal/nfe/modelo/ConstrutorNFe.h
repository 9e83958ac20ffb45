#pragma once
// The one way another document becomes a new NF-e, whatever the origin, so that every note gets the
// same header defaults, item tax calculations and totals. A builder fills a TNFeEmMontagem with no
// window: the header defaults, the recipient, the items (the origin writes their fields between the
// steps) and the totals. Its questions and its wait screen go to the TRespostasMontagem its caller
// gives: a window hands the built note whole to a new NF-e window afterwards (fiscal/nfe/janelas/
// MontagemNaJanela.h), where the note is numbered and the user reviews it; a test reads the note.
// Nothing is saved here: the window's save marks the origins.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fiscal/nfe/calc/Calculo.h"
#include "fiscal/nfe/modelo/MontagemNFe.h"
#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "fiscal/nfe/modelo/RespostasMontagem.h"
#include "fiscal/nfe/registro/OrigemNFe.h"
#include "platform/data/Currency.h"

namespace qv::data {
class DataSet;
}

namespace qv::core {
class TClasseBase;
}

namespace qv::nfe {

// The person search of the note's recipients: the role its direction (TIPOOPERACAO) asks for
// (suppliers on an entry note, clients on an exit one), in the session's network.
std::unique_ptr<qv::core::TClasseBase> BuscaDestinatarios(const qv::data::DataSet& dados);

// ---- what a new note reads of the company, with or without the window ----
// The series a new note is numbered in: the individual issuer's own range (regime 5), else any (-1).
int SerieNovaNFe(int regime);
// The series and number of a new note, as the NF-e window gives them when it opens on one: the next
// number of the series SerieNovaNFe(regime) names. False (nothing written) when the series holds no
// note yet, since where its numbering starts is the user's choice.
bool NumeraNovaNFe(qv::data::DataSet& dados, int regime);
// The header defaults of the company, its NF-e settings and the session; `cfopPadrao` the settings'
// default operation CFOP (0: none).
PadroesNovaNFe LePadroesNovaNFe(std::int64_t& cfopPadrao);
// The kernel's context for a note of that recipient; the Simples credit rate and the editable-base
// flag read once into the caller's cache.
calc::Contexto ContextoCalculoNFe(const DadosDestinatarioNFe& destinatario,
                                  std::optional<qv::data::Currency>& aliquotaSimples, bool& permiteEditarBase);
// The CFOP lists' columns, and the company's operation CFOPs into both lists.
void DefineListaCfopNFe(qv::data::DataSet& cds);
void CarregaCfopsNFe(qv::data::DataSet& cfops, qv::data::DataSet& cfopsItens);
// The notice of a company with no principal stock place.
inline constexpr const char* kSemLocalEstoquePrincipal =
    "Nenhum Estoque local localizado como principal\nVerifique o cadastro de local de estoque";
// The principal stock place into the header; 0 and false when there is none (the caller tells the
// user kSemLocalEstoquePrincipal). `locais` read when empty.
bool LocalEstoquePrincipalNFe(qv::data::DataSet& locais, qv::data::DataSet& dados);
// Queues the read of the company's stock places into `locais` (as LocalEstoquePrincipalNFe reads
// them): inside a read batch it joins the batch's request.
void LeLocaisEstoqueNFe(qv::data::DataSet& locais);

class TConstrutorNFe {
 public:
  // Builds into `nota` under the wait screen `espera`: first the caller's answers are asked whether a
  // note being typed on an open NF-e window may be lost (no: Aberta() false, nothing built); then the
  // note's datasets emptied, the company's CFOP lists and stock places read, the new note's header
  // defaults written (its default CFOP, the CFOP rules, the principal stock place). The number is
  // the window's.
  TConstrutorNFe(TipoOrigemNFe tipo, std::string espera, TNFeEmMontagem& nota,
                 TRespostasMontagem& respostas = RespostasInstaladas());
  // Closes the wait screen, also when the building stopped half-way.
  ~TConstrutorNFe();
  TConstrutorNFe(const TConstrutorNFe&) = delete;
  TConstrutorNFe& operator=(const TConstrutorNFe&) = delete;

  // False when the user kept the note being typed on the open NF-e window (nothing built).
  bool Aberta() const { return dados_ != nullptr; }
  // The note's datasets being written.
  TDadosNFe& Nota() const { return *dados_; }
  // Whoever answers this build's questions.
  TRespostasMontagem& Respostas() const { return *respostas_; }

  // The origin's key, or its keys as the parenthesised list.
  void Origem(std::int64_t codigo);
  void Origens(const std::vector<std::int64_t>& codigos);
  // The recipient of that external code; false (told to the user) when there is none.
  bool Destinatario(std::int64_t codigoExterno);
  // The same from the rows LeDestinatario poured (read in the caller's own request).
  bool Destinatario(const qv::data::DataSet& lido);
  // Queues the read of the person of that external code in the session's network (the whole row
  // Destinatario takes) into `lido`: inside a read batch it joins the batch's request.
  static void LeDestinatario(std::int64_t codigoExterno, qv::data::DataSet& lido);
  // A new item row (numbered after the last one) for the origin to write.
  void NovoItem();
  // The item row written: total, ICMS, IPI and (outside the Simples Nacional) PIS and COFINS
  // computed by the kernel, then posted.
  void FechaItem();
  // The first item, the header CFOP rules and the note's totals.
  void Conclui();

  // Around a question of the origin's own.
  void EscondeEspera();
  void MostraEspera();
  // A notice to the user, the wait screen hidden while it shows.
  void Avisa(const std::string& texto);

 private:
  calc::Cabecalho Cabecalho() const;
  calc::Contexto Contexto();

  TNFeEmMontagem* nota_ = nullptr;
  TDadosNFe* dados_ = nullptr;
  TRespostasMontagem* respostas_ = nullptr;
  TipoOrigemNFe tipo_;
  std::string espera_;
  std::optional<qv::data::Currency> aliquotaSimples_;
  bool permiteEditarBase_ = false;
};

}  // namespace qv::nfe
