#pragma once
// The checks a tax file passes before it leaves the server: the establishment's, the accountant's
// and every participant's CNPJ or CPF, state registration and municipality code, every document's
// access key, and every document's total against its lines. A failure raises GenerationRefused
// naming the document (or the person), the register and the field, so the answer is a 422 and no
// file is written: the generators build their text in full before any of it is sent, and a check
// that fails midway leaves the history untouched.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace qvserver {
class Snapshot;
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
// The access keys of the period's documents of the kinds `tipos` ("('NFE', 'ENTRADA')"): each key's
// check digit, and the record it names against the document's, as the Guia Prático confers CHV_NFE:
// model, series and number, and the issuer's CNPJ (the establishment's, `cnpj`, for its own documents;
// the participant's for a received note); an own document also by its state (the first two digits of
// the establishment's municipality `codMun`, the IBGE's state code) and its year and month of issue.
// An own NF-e, NFC-e or CT-e in force without a key is refused. `periodo` is the extraction
// functions' arguments; `registro(tipo)` names the register the document goes to.
void Chaves(Snapshot& s, const std::string& periodo, const std::string& tipos,
            std::string (*registro)(std::string_view tipo), std::string_view cnpj, std::string_view codMun);

// A document as the messages name it: "NF-e 55 série 1 nº 123 de 05/03/2024".
std::string Documento(std::string_view tipo, std::string_view modelo, std::string_view serie,
                      std::string_view numero, std::string_view dataIso);

// A document's total against the sum of its lines, to the cent: opened with the header's, each
// line added, checked on close (and on the next Abre).
class Totais {
 public:
  // `campo` names the header's field in the file ("C100, campo VL_DOC").
  void Abre(std::string documento, std::string campo, std::int64_t totalCentavos);
  void Soma(std::int64_t centavos) { soma_ += centavos; }
  void Fecha();

 private:
  bool aberto_ = false;
  std::string documento_, campo_;
  std::int64_t total_ = 0, soma_ = 0;
};

}  // namespace qvserver::verificacao
