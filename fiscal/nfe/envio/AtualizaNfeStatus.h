#pragma once
// Recording one answer of the tax authority in the NF-e record: the status letter, protocol, key
// and XML, the copy of the XML in cloud storage and the hand-off to the accounting integration.

#include <string>

namespace nfe {
class TMotorNFe;
class NotaFiscal;
}  // namespace nfe

namespace qv::nfe {

class TNFe;

// The note's processed file (nfeProc) against its layout's schema in the installation's folder of its
// model (DFe/Schemas/NFe, DFe/Schemas/NFCe), the folder the driver sends with, before a record keeps
// it as authorised: raises EDFeException naming the note and the schema file where the schema
// refuses it, the folder lacks it or the text is no processed note. `componente` holds `nota`.
void ConfereNFeProcessada(::nfe::TMotorNFe& componente, const ::nfe::NotaFiscal& nota);
// The same of a text: one note of an NF-e or NFC-e as the record would keep it.
void ConfereNFeProcessada(const std::string& xml);
// An event's processed file (procEventoNFe) as a record keeps it, against the schema in the installation's
// NF-e folder: `xml`, or empty with `recusa` saying why (dfe::EventoProcessadoConferido).
std::string EventoNFeConferido(::nfe::TMotorNFe& componente, const std::string& id, const std::string& xml,
                               std::string& recusa);
std::string EventoNFeConferido(const std::string& id, const std::string& xml, std::string& recusa);

struct TNFeRetorno {
  int cStat = 0;
  std::string chNFe;      // key of the authorised document (procNFe)
  std::string XML;        // the note's XML as the engine holds it after the answer
  std::string XMLEvento;
  std::string Recibo;
  std::string nProt;
  std::string XMotivo;
  std::string NumID;      // the note's own key (from its Id)
};

// How an answer code changes a record.
enum class TDecisaoRetorno { Nenhuma, Autorizada, Cancelada, Denegada, NaoEncontrada };
// 100 and 150 (authorised, also out of time) authorise; 101, 151 and 155 cancel; 110, 205 and 301
// to 303 deny (the layout's denial codes); 217 is "not found"; anything else, rejections 233 and
// 234 included, changes nothing.
TDecisaoRetorno DecisaoDoRetorno(int cStat);

class TAtualizaNfeStatusUseCase {
 public:
  // The answer as text ("Retorno:", status, protocol, message), or empty for 217.
  static std::string executar(const TNFeRetorno& pRetorno, TNFe& pNfe);

  // "<CNPJ digits>/NFe/<mmyyyy of now>/<key>.XML".
  static std::string ChaveS3(const std::string& cnpjEmpresa, const std::string& chNFe);

  // An answer recorded inside the calling thread's write batch hands its XML to the accounting
  // integration only once the batch is committed: the caller sends (or, after a rollback, drops)
  // what waits.
  static void EnviaPendentesDominio();
  static void DescartaPendentesDominio();

  // The company's accountant uses the accounting integration ("Utiliza sistema Domínio").
  static bool UsaDominio();
  // Asks it now, while it rides on the action's reads: a sending calls it before the note's writes,
  // after which it would cost a request of its own; the answers of that action take it.
  static void AntecipaDominio();
  // The stored XML (or event XML) of a note handed to the accounting integration; a refusal is logged.
  static void EnviaDominio(std::int64_t pCodigo, bool pEvento);
};

}  // namespace qv::nfe
