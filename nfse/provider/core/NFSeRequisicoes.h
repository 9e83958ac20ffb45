#pragma once
// The request records of the provider NFS-e engine's services that take more than notes: the NFS-e
// queries, the cancellation (also the cancel part of a substitution), the national standard's events and
// the link query. The answers own them; each can read itself from the engine's INI text form, given as
// the text itself or the name of its file.

#include "engines/core/DFeDateTime.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "platform/data/Currency.h"

#include <string>

namespace nfse::provider {

// LerFromIni of every record: the INI text (it holds "[", "]" and "=") or the name of its file. Each key
// listed is read with its default (a missing section gives the defaults) and overwrites its field; the
// answer is true. Raises std::runtime_error "String INI informada não é válida." for a text that is neither,
// "Arquivo: <name> não encontrado." for a missing file, and dfe::EConversao for a date that does not read.

// Section "ConsultarNFSe".
struct TInfConsultaNFSe {
  TtpConsulta tpConsulta = tcPorNumero;
  TtpPeriodo tpPeriodo = tpEmissao;
  TtpRetorno tpRetorno = trXml;
  std::string NumeroIniNFSe;
  std::string NumeroFinNFSe;
  std::string SerieNFSe;
  std::string NumeroLote;
  dfe::TDateTime DataInicial = 0;
  dfe::TDateTime DataFinal = 0;
  std::string CNPJPrestador;
  std::string IMPrestador;
  std::string CNPJTomador;
  std::string IMTomador;
  std::string CNPJInter;
  std::string IMInter;
  std::string RazaoInter;
  std::string CadEconomico;
  std::string CodServ;
  std::string CodVerificacao;
  std::string ChaveNFSe;
  int Pagina = 1;

  bool LerFromIni(const std::string& AIniStr);
};

// Section "CancelarNFSe".
struct TInfCancelamento {
  std::string NumeroNFSe;
  std::string SerieNFSe;
  std::string ChaveNFSe;
  dfe::TDateTime DataEmissaoNFSe = 0;
  std::string CodCancelamento;
  std::string MotCancelamento;
  std::string NumeroLote;
  int NumeroRps = 0;
  std::string SerieRps;
  qv::data::Currency ValorNFSe;
  std::string CodVerificacao;
  std::string email;
  std::string NumeroNFSeSubst;
  std::string SerieNFSeSubst;
  std::string CodServ;

  bool LerFromIni(const std::string& AIniStr);
};

// The national standard's event request.
struct TpedRegEvento {
  std::string ID;
  int tpAmb = 0;
  std::string verAplic;
  dfe::TDateTime dhEvento = 0;
  std::string chNFSe;
  int nPedRegEvento = 0;
  TtpEvento tpEvento = teCancelamento;
  int cMotivo = 0;
  std::string xMotivo;
  std::string chSubstituta;
};

// Section "Evento", into pedRegEvento; the event's own fields are not read.
class TInfEvento {
 public:
  const std::string& ID() const { return ID_; }

  std::string verAplic;
  int ambGer = 0;
  int nSeqEvento = 0;
  dfe::TDateTime dhProc = 0;
  std::string nDFe;
  TpedRegEvento pedRegEvento;

  bool LerFromIni(const std::string& AIniStr);

 private:
  std::string ID_;
};

// Section "ConsultarLinkNFSe".
struct TInfConsultaLinkNFSe {
  dfe::TDateTime Competencia = 0;
  dfe::TDateTime DtEmissao = 0;
  std::string NumeroNFSe;
  std::string SerieNFSe;
  int NumeroRps = 0;
  std::string SerieRps;
  std::string TipoRps;
  int Pagina = 0;
  std::string CnpjCpfToma;

  bool LerFromIni(const std::string& AIniStr);
};

}  // namespace nfse::provider
