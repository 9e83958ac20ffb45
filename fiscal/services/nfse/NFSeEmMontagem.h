#pragma once
// A new NFS-e put together with no window: its header row and its service lines as the NFS-e
// window's datasets hold them. The document it comes from builds it here; the NFS-e window then opens
// on it, numbers it and leaves it to the user to review, complete and send.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/services/nfse/JanelaNFSeTitulo.h"
#include "fiscal/services/nfse/NotaNFSe.h"
#include "fiscal/services/nfse/OrigemNFSe.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"

namespace qv::core {
class TClasseBase;
}

namespace qv::servicos {

// What a new note's header takes besides its numbers.
struct PadroesNovaNFSe {
  std::string uf;                 // the company's
  std::int64_t codMunicipio = 0;  // the company's, 0 when it has none
  int ambiente = 0;               // the company's NFS-e environment
  std::int64_t empresa = 0;
  qv::data::Date emissao;
  TipoOrigemNFSe origem = nullptr;  // the kind of document it is issued from, none for a typed note
};
// The logged company's values, today, for a note issued from a document of kind `origem`.
PadroesNovaNFSe LePadroesNovaNFSe(TipoOrigemNFSe origem);

// The header's defaults of a new note on the current row (put in edit when browsing): an internal
// operation taxed in the municipality, the company's UF and municipality, Brazil, ISS 5%, the issue
// date, zero totals, ISS not withheld, a normal note not processed yet, the environment, the company
// and every registered origin's mark ("S" for its own origin's, "N" for the others).
void PreencheCabecalhoNovaNFSe(qv::data::DataSet& dados, const PadroesNovaNFSe& p);

// The taker's three fields from a person record; cleared when there is none.
void GravaTomadorNFSe(qv::data::DataSet& dados, const qv::core::TClasseBase* pessoa);

// One item's fields written into the current line, each by its field's type (numbers with a point,
// an empty text clearing the field); fields the line does not have are skipped.
void EscreveCamposNFSe(qv::data::DataSet& itens, const std::vector<CampoNFSe>& item);

// What a builder asks of whoever runs it while it builds a note: a notice the user must read (a
// service register incomplete) and the wait screen over the building. The window answers with its
// message box and wait screen, a test or the server with none: the builder opens no window itself.
class TRespostasMontagemNFSe {
 public:
  virtual ~TRespostasMontagemNFSe() = default;
  virtual void Avisa(const std::string& texto) = 0;
  // Shown with its text, or hidden.
  virtual void Espera(bool mostra, const std::string& texto) = 0;
};

// The answers of a program with no screen: no wait screen, the notices kept in order.
class TRespostasNFSeSemJanela : public TRespostasMontagemNFSe {
 public:
  void Avisa(const std::string& texto) override { avisos += texto + "\n"; }
  void Espera(bool, const std::string&) override {}

  std::string avisos;
};

// A note being built, with where it comes from; the note itself becomes the window's, handed over
// whole (IJanelaNFSeTitulo::AbreNaMontagem leaves `nota` empty).
struct TNFSeEmMontagem {
  std::unique_ptr<TNotaNFSe> nota = std::make_unique<TNotaNFSe>();
  OrigemNFSe origem;               // the document it comes from
  std::int64_t codExTomador = 0;   // the taker's external code as the origin gave it
  // The header's key when it is first needed (the record's generator in the program).
  std::function<std::int64_t()> novaChave;

  // The datasets from the records' fields, the header row with its defaults; the taker of external
  // code `codExTomador` among the clients when one has it (the window searches otherwise).
  void Inicia(const PadroesNovaNFSe& p, std::int64_t codExTomador);
  bool TemTomador() const;
  // The header's place (the company's UF and municipality code, 0 when it has none): every line's
  // place of incidence.
  std::string UF() const;
  std::int64_t CodMunicipio() const;
  // Appends the item with its service value, ISS, COFINS and PIS, posts it and totals the note.
  void IncluiItem(const std::vector<CampoNFSe>& item);
};

}  // namespace qv::servicos
