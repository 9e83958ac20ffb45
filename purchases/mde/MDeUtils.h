#pragma once
// TMDeUtils: the program's side of the recipient manifest. It asks the national DF-e distribution
// for the documents addressed to the company and keeps one TMDe per access key (issuer, value, NF-e
// situation, manifest situation, last XML), sends the recipient's four manifest events, downloads
// the full note of a manifested key and writes it as a file. One object serves one action.
//
// Paging resumes from the last NSU the service answered (kept per company and environment), so no
// NSU is asked twice; the query from the NSU moves the company's last-query time forward through
// the server, which refuses a second query within the hour.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DateTime.h"

namespace nfe {
class TMotorNFe;
}
namespace dfe {
struct TdocZipCollectionItem;
}
namespace qv::core {
class TClasseBase;
}

namespace qv::compras {

// Manifest situation codes (SITUMANIFESTO).
inline constexpr int kNaoManifestada = -99999;
inline constexpr int kConfirmada = 210200;
inline constexpr int kCiencia = 210210;
inline constexpr int kDesconhecida = 210220;
inline constexpr int kNaoRealizada = 210240;
inline constexpr int kCancelamento = 110111;

// One access key met in one answer, as the page keeps it before storing.
struct LinhaManifesto {
  std::string CHAVEACESSO, CNPJ, RAZAOSOCIAL, NSU = "-1", XML;
  qv::data::Date DATAEMISSAO;
  int SITUMANIFESTO = 0;  // 0: not set yet
  int SITUNFE = 0;
  double VALORNFE = 0;
};
// One document read, for the NSU control list.
struct ControleNSU {
  std::string NSU, DESCRICAOEVENTO;
};
struct PaginaManifesto {
  std::vector<LinhaManifesto> linhas;
  std::vector<ControleNSU> nsus;
  std::vector<std::string> chaves;
};

// The page rows of one distribution document (note summary or full note, full event, event summary).
void PreenchePagina(const dfe::TdocZipCollectionItem& doc, PaginaManifesto& pagina, const std::string& nsuControle = {});
// The stored situation after a page row of the same key.
int SituacaoManifestoApos(int armazenada, int daPagina);

class TMDeUtils {
 public:
  explicit TMDeUtils(bool pSilencioso);
  ~TMDeUtils();
  TMDeUtils(const TMDeUtils&) = delete;
  TMDeUtils& operator=(const TMDeUtils&) = delete;

  ::nfe::TMotorNFe& MDe() { return *FMDe; }

  // By key (one request) or from the last NSU answered (`pNSU` overrides it), page after page.
  bool Consultar(const std::string& pChave, bool pExibeMSG, const std::string& pNSU = {});
  bool ConsultarNSUsPorFaixa();
  // The query from the last NSU with messages, refused within the hour of the company's last one.
  static void ConsultaManifestar();
  // pOperacao 0 confirmation, 1 awareness, 2 unknown operation, 3 operation not performed.
  bool Manifestar(qv::core::TClasseBase& pMDe, int pOperacao, const std::string& pMotivo);
  static void ManifestarAutomaticamente(const std::string& pChave);
  bool DownloadXML(qv::core::TClasseBase& pMDe, bool pMensagem);
  // Writes the engine's first loaded note to DFe/DownloadXMLManifesto/NFe<key>.xml; its path.
  std::string GravaXml();
  // Loads the record's stored XML into the engine; true when it is a full note.
  bool CarregaXml(qv::core::TClasseBase& pMDe);
  // The note's DANFE, without the company's logo (the note is the supplier's): from its stored XML,
  // else downloaded; shown in the preview, or written as PDF into `pPdf` when given. False, after
  // "Xml não econtrado!", when no full note is at hand.
  bool Imprime(qv::core::TClasseBase& pMDe, std::ostream* pPdf = nullptr);
  void OnTransmitError(int HttpError, int InternalError, bool& Retentar);

  // New notes of other issuers the last missing-NSU pass stored (the lines of its notice).
  const std::string& NovasNotas() const { return novas_; }
  // Full notes the last query brought whose processed file its schema refused: kept as summaries,
  // one line each naming the key and why.
  const std::string& XmlsRecusados() const { return recusados_; }

 private:
  bool GravaPagina(PaginaManifesto& pagina, const std::string& ultNSU, const std::string& maxNSU, bool avisaNovas);
  void AvisaRecusados(bool exibe) const;
  int CodigoUF() const;
  std::string CnpjEmpresa() const;
  int Ambiente() const { return ambiente_; }

  std::unique_ptr<::nfe::TMotorNFe> FMDe;
  int FTentativaServicoDFe = 0;
  int ambiente_ = 2;
  std::string novas_;
  std::string recusados_;
};

// The company's last distribution query, read from the server (not the session's copy).
qv::data::DateTime UltimaConsultaMDe();

}  // namespace qv::compras
