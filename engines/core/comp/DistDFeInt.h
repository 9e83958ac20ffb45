#pragma once
// The DF-e distribution query and its answer, with the documents it unpacks.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dfe {

// The DF-e distribution query ("distDFeInt") of the NF-e, the CT-e and the MDF-e.
class TDistDFeInt {
 public:
  TDistDFeInt(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg, std::string AtagconsChDFe,
              std::string AtagchDFe, bool AGerarcUFAutor);
  bool GerarXML();
  std::string ObterNomeArquivo() const;

  TGerador Gerador;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  int cUFAutor = 0;
  std::string CNPJCPF;
  std::string ultNSU;
  std::string NSU;
  std::string Chave;

 private:
  std::string FVersao, FNameSpace, FtagGrupoMsg, FtagconsChDFe, FtagchDFe;
  bool FGerarcUFAutor;
};

// An NSU as the layout writes it: 15 digits, zero-filled; text that is no number gives zeros.
// Numbers of up to 15 digits are kept whole (no 32-bit limit).
std::string FormatarNSU(const std::string& nsu);

struct TresDFe {
  std::string chDFe, CNPJCPF, xNome, IE;
  dfe::TDateTime dhEmi = 0;
  dfeConversao::TpcnTipoNFe tpNF = dfeConversao::tnEntrada;
  qv::data::Currency vNF;
  std::string digVal;
  dfe::TDateTime dhRecbto = 0;
  std::string nProt;
  dfeConversao::TSituacaoDFe cSitDFe = dfeConversao::snAutorizado;
};

struct TresEvento {
  int cOrgao = 0;
  std::string CNPJCPF, chDFe;
  dfe::TDateTime dhEvento = 0;
  dfeConversao::TpcnTpEvento tpEvento = dfeConversao::teNaoMapeado;
  std::int8_t nSeqEvento = 0;
  std::string xEvento;
  dfe::TDateTime dhRecbto = 0;
  std::string nProt;
};

struct TDetEventoCTe {
  std::string chCTe;
  dfeConversao::TpcteModal modal = dfeConversao::mdRodoviario;
  dfe::TDateTime dhEmi = 0;
  std::string nProt;
  dfe::TDateTime dhRecbto = 0;
};

struct TDetEventoEmit {
  std::string CNPJ, IE, xNome;
};

struct TitensAverbadosCollectionItem {
  dfe::TDateTime dhEmbarque = 0, dhAverbacao = 0;
  std::string nDue;
  int nItem = 0, nItemDue = 0, qItem = 0, motAlteracao = 0;
};

struct TprocEvento_DetEvento {
  std::string versao, descEvento, nProt, xJust, xCorrecao;
  int tpAutor = 0;
  std::string verAplic;
  TDetEventoCTe CTe;
  // Qt's keyword macro `emit` would erase this name in a window that includes the header.
#pragma push_macro("emit")
#undef emit
  TDetEventoEmit emit;
#pragma pop_macro("emit")
  std::vector<TitensAverbadosCollectionItem> itensAverbados;
};

struct TprocEvento_RetInfEvento {
  std::string Id;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo, chDFe;
  dfeConversao::TpcnTpEvento tpEvento = dfeConversao::teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest, emailDest;
  int cOrgaoAutor = 0;
  dfe::TDateTime dhRegEvento = 0;
  std::string nProt;
};

struct TprocEvento {
  std::string Id;
  int cOrgao = 0;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string CNPJ, chDFe;
  dfe::TDateTime dhEvento = 0;
  dfeConversao::TpcnTpEvento tpEvento = dfeConversao::teNaoMapeado;
  int nSeqEvento = 0;
  std::string verEvento;
  TprocEvento_DetEvento detEvento;
  TprocEvento_RetInfEvento RetinfEvento;
};

struct TdocZipCollectionItem {
  std::string NSU;
  dfeConversao::TSchemaDFe schema = dfeConversao::schresNFe;
  // The schema name as received; SchemaReconhecido is false for one the engine does not know,
  // whose document is then kept only as received (InfZip).
  std::string NomeSchema;
  bool SchemaReconhecido = true;
  std::string InfZip;
  TresDFe resDFe;
  TresEvento resEvento;
  TprocEvento procEvento;
  std::string XML;
  std::string NomeArq;
  // Why the document was not unpacked (for example, larger than the limit); empty when it was.
  std::string Erro;
};

using TdocZipCollection = std::vector<std::unique_ptr<TdocZipCollectionItem>>;

// The answer ("retDistDFeInt"), read from Leitor.Arquivo, each document unpacked and read by kind.
class TRetDistDFeInt {
 public:
  explicit TRetDistDFeInt(std::string AtpDFe) : FtpDFe(std::move(AtpDFe)) {}
  // Raises what it meets while reading a document (damaged Base64 or gzip, a bad value); the
  // documents read before stay in docZip.
  bool LerXml();
  bool LerXMLFromFile(const std::string& CaminhoArquivo);

  TLeitor Leitor;
  std::string versao;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  dfe::TDateTime dhResp = 0;
  std::string ultNSU;
  std::string maxNSU;
  std::string XML;
  TdocZipCollection docZip;
  // Largest unpacked document accepted, in bytes.
  std::size_t TamanhoMaximoDescompactado = 16 * 1024 * 1024;

 private:
  void LerDocumento(TdocZipCollectionItem& item, const std::string& doc);
  std::string FtpDFe;
};

// gzip (or zlib) data inflated; raises std::runtime_error when it is damaged or when the result
// would pass `limite` bytes.
std::string DescompactarGZip(const std::string& dados, std::size_t limite);
// Data deflated in the gzip format, as the synchronous receptions take a document; raises
// std::runtime_error "Falha ao compactar o lote" when zlib fails.
std::string CompactarGZip(const std::string& dados);

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDistDFeInt;
using dfe::FormatarNSU;
using dfe::TresDFe;
using dfe::TresEvento;
using dfe::TDetEventoCTe;
using dfe::TDetEventoEmit;
using dfe::TitensAverbadosCollectionItem;
using dfe::TprocEvento_DetEvento;
using dfe::TprocEvento_RetInfEvento;
using dfe::TprocEvento;
using dfe::TdocZipCollectionItem;
using dfe::TdocZipCollection;
using dfe::TRetDistDFeInt;
using dfe::DescompactarGZip;
using dfe::CompactarGZip;
