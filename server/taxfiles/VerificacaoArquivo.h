#pragma once
// The checks a tax file passes before it leaves the server: the establishment's, the accountant's
// and every participant's CNPJ or CPF, state registration and municipality code, every document's
// access key, and every document's total against its lines. A failure raises GenerationRefused
// naming the document (or the person), the register and the field, so the answer is a 422 and no
// file is written: the generators build their text in full before any of it is sent, and a check
// that fails midway leaves the history untouched.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv::text::leiaute {
struct Leiaute;
}

namespace qvserver {
class Snapshot;
class RowView;
struct TaxFileRequest;
}

namespace qvserver::verificacao {

// The establishment of register 0000 (Sintegra's 10): CNPJ, state registration of its state (an
// empty one is left to the caller, whose layout decides), and a municipality of the IBGE table in
// that state.
void Estabelecimento(Snapshot& s, std::string_view cnpj, std::string_view ie, std::string_view uf,
                     std::string_view codMun, std::string_view registro);
// The accountant of 0100: CPF, CNPJ when given, municipality.
void Contador(Snapshot& s, std::string_view cpf, std::string_view cnpj, std::string_view codMun);
// The people the file names: a Brazilian participant's CNPJ or CPF, state registration (of its
// address's state) and municipality, as `registro` writes them.
void Participantes(Snapshot& s, const std::set<std::int64_t>& participantes, std::string_view registro);
// Where a file writes a document's access key: the register and its field as the Guia Prático names
// them ("C100", "CHV_NFE"); an empty field where the file's register for the document has none
// (Sintegra's records, EFD-Contribuições' consolidated D200).
struct CampoDaChave {
  std::string registro, campo;
};
using OndeVaiAChave = std::function<CampoDaChave(std::string_view tipo, std::string_view modelo)>;

// The check of the access keys of the period's documents, one document at a time as a generator reads
// them in a statement of its own, by one rule for every register that carries a key: a document of a
// model identified by its key (NF-e 55, NFC-e 65, CT-e 57, CT-e OS 67, CF-e SAT 59), issued by the
// company or by a third party, in force, cancelled or denied (only a voided number carries none), must
// have one wherever its register has the field; and each key is conferred with the record it names, as
// the Guia Prático confers CHV_NFE, CHV_CTE and CHV_CFE: its check digit, model, series, number, year
// and month of issue and the issuer's CNPJ (the establishment's, `cnpj`, for its own documents, the
// participant's for a received one) and the issuer's state (the IBGE's state code, the first two digits
// of the municipality: the establishment's `codMun` for its own documents, the participant's address's
// for a received one). `onde` names the register and field the document goes to. `Confere` raises
// GenerationRefused for a key that fails; the participant's CNPJ, CPF and state code are read for a
// received document alone. `Escritas` are the keys the file must carry, each with the document's name,
// so that `Escritas` (below) can confer the written file with them.
class ConferenciaDeChaves {
 public:
  ConferenciaDeChaves(OndeVaiAChave onde, std::string_view cnpj, std::string_view codMun);
  void Confere(std::string_view tipo, std::string_view modelo, std::string_view serie, std::string_view numero,
               std::string_view chave, std::string_view dataIso, bool propria, std::string_view cnpjDoParticipante,
               std::string_view cpfDoParticipante, std::string_view ufDoParticipante);
  // Whether the check reads the key of a document of that model and situation (every one but a voided
  // number's, of the models identified by their key).
  static bool ComChave(std::string_view modelo, std::string_view situacao);
  const std::map<std::string, std::string>& Escritas() const { return escritas_; }

 private:
  OndeVaiAChave onde_;
  std::string cnpj_, cUF_;
  std::map<std::string, std::string> escritas_;
};
// The period's keys read in the documents' order (issue date, kind, model, series, number), each
// conferred as `ConferenciaDeChaves` confers them: the first that fails is refused. For a generator
// whose own reading found one failing, so that the refusal names the first.
std::map<std::string, std::string> ChavesEmOrdem(Snapshot& s, const std::string& periodo, const std::string& tipos,
                                                 const OndeVaiAChave& onde, std::string_view cnpj,
                                                 std::string_view codMun);
// Every key the check returned is in the written file `arquivo` (an EFD text, fields between pipes):
// a document the month holds and the file left out is named, and no file goes.
void Escritas(const std::map<std::string, std::string>& chaves, std::string_view arquivo);

// A document of the period as the files name it.
struct DocumentoDoPeriodo {
  std::string tipo, modelo, serie, numero, participante, documentoParticipante, data, situacao;
  bool propria = false;
};
// Where a file writes a document, by its layout: the register and the values that identify the document
// there, each under the name its field has in the layout's table; where the register sums a range of
// numbers (C860, D200), the range's two fields, which must hold the document's number. A document the
// file's layout has no register for (a model its publication does not list, a tax the file does not
// keep) carries the reason in `fora` and is not looked for; one with neither is a document the file
// would leave out.
struct Destino {
  std::string registro;
  std::vector<std::pair<std::string, std::string>> campos;
  std::string inicio, fim;
  std::string fora;
};
using OndeVaiODocumento = std::function<Destino(const DocumentoDoPeriodo&)>;
// Whether the document is of one of the models.
bool DoModelo(const DocumentoDoPeriodo& d, std::initializer_list<const char*> modelos);
// The EFD's individual record of a document (C100, D100): by IND_EMIT, COD_MOD, SER and NUM_DOC, and a
// third party's by its COD_PART too.
Destino RegistroEfd(const DocumentoDoPeriodo& d, std::string registro);
// The documents the company issued or took in the period (escrituracao.documentos, the NFS-e it issued
// and the service notes it took), for the check that every one `onde` sends to a register is in the
// written file (its columns: kind, model, own, participant, series, number, issue date, situation and,
// with `comDocumentoDoParticipante`, the participant's CNPJ or CPF, which Sintegra names participants
// by, read through the generation's set of the month's participants).
std::string ConsultaDosDocumentos(Snapshot& s, const TaxFileRequest& r, bool comDocumentoDoParticipante);
// The check for a generator that reads the period's documents in a statement of its own: each
// document given to `Espera` in any order, then `Escritos` confers the written file with them, found by
// the fields `leiaute` reads its lines by; where it finds one missing (left out, or of a model for which
// the file has no register), `NomeiaOPrimeiro` reads the period's documents (ConsultaDosDocumentos)
// again in their order and refuses the first by date, and no file goes.
class DocumentosDoArquivo {
 public:
  DocumentosDoArquivo(const qv::text::leiaute::Leiaute& leiaute, OndeVaiODocumento onde);
  void Espera(const DocumentoDoPeriodo& d);
  bool Escritos(std::string_view arquivo);
  [[noreturn]] void NomeiaOPrimeiro(Snapshot& s, const std::string& consulta);

 private:
  // The registers looked in, each by the fields its documents are told by (a register may be looked in
  // by more than one set of them: a third party's note by its participant too), with what the documents
  // await: per identity, how many documents; for a register of ranges, each document's number.
  struct Assinatura {
    std::string registro;
    std::vector<std::string> campos;
    std::string inicio, fim;
    std::vector<std::size_t> posicoes;  // in the line's fields, the range's two last
    std::unordered_map<std::string, long> esperadas;
    std::vector<std::pair<std::string, std::int64_t>> naFaixa;
    std::unordered_map<std::string, std::vector<std::pair<std::int64_t, std::int64_t>>> faixas;  // of the file
  };
  // The document of a row of ConsultaDosDocumentos into `d_`.
  void LeLinha(const RowView& v);
  // The document in `d_` counted where it is awaited.
  void Espera();
  // Where `onde_` sends the document in `d_` and its identity there (`nome_`, `chave_`); null for none.
  Assinatura* Le();

  const qv::text::leiaute::Leiaute& l_;
  OndeVaiODocumento onde_;
  std::map<std::string, Assinatura> assinaturas_;
  std::map<std::string, std::map<std::string, long>> faltam_;  // signature -> identity -> documents
  bool semRegistro_ = false;
  DocumentoDoPeriodo d_;
  std::string nome_, chave_;
};

// A document as the messages name it: "NF-e 55 série 1 nº 123 de 05/03/2024".
std::string Documento(std::string_view tipo, std::string_view modelo, std::string_view serie,
                      std::string_view numero, std::string_view dataIso);

// A document's total against the sum of its lines, to the cent: opened with the header's, each
// line added, checked on close (and on the next Abre). The document is given by the parts `Documento`
// names it with, and named only when its total fails: a month's documents are opened by the hundred
// thousand.
class Totais {
 public:
  // `campo` names the header's field in the file ("C100, campo VL_DOC").
  void Abre(std::string_view tipo, std::string_view modelo, std::string_view serie, std::string_view numero,
            std::string_view dataIso, std::string_view campo, std::int64_t totalCentavos);
  void Soma(std::int64_t centavos) { soma_ += centavos; }
  void Fecha();

 private:
  bool aberto_ = false;
  std::string tipo_, modelo_, serie_, numero_, data_, campo_;
  std::int64_t total_ = 0, soma_ = 0;
};

}  // namespace qvserver::verificacao
