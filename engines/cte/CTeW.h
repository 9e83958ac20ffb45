#pragma once
// TCTeW: writes a TCTe as the XML of its model (CT-e 57, GTV-e 64, CT-e OS 67) and layout (2.00,
// 3.00, 4.00). It computes the access key and writes the Id, check digit and numeric code back
// into the document; bad content never stops it: each violated rule is one alert line and the
// text is written all the same.

#include "engines/cte/ConversaoCTe.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/dfe/OwningList.h"

#include <memory>
#include <string>
#include <string_view>

namespace dfe {
class TGerador;
}
namespace qv::data {
class Variant;
}

namespace cte {

class TCTe;
struct TEndereco;
struct TEnderEmit;
struct TParte;
struct TinfUnidTranspCollectionItem;
struct TinfUnidCargaCollectionItem;
struct TLacreCollectionItem;

// The CT-e writer's own options (the field writer's are in Gerador().Opcoes).
class TGeradorOpcoesCTe {
 public:
  bool NormatizarMunicipios = false;
  dfeConversao::TpcnTagAssinatura GerarTagAssinatura = dfeConversao::taSomenteSeAssinada;
  std::string PathArquivoMunicipios;
  bool ValidarInscricoes = false;
  bool ValidarListaServicos = false;
};

class TCTeW {
 public:
  explicit TCTeW(TCTe& ACTe);
  ~TCTeW();
  TCTeW(const TCTeW&) = delete;
  TCTeW& operator=(const TCTeW&) = delete;

  dfe::TGerador& Gerador() { return *FGerador; }
  TGeradorOpcoesCTe& Opcoes() { return FOpcoes; }
  TCTe& CTe() { return FCTe; }

  pcteConversaoCTe::TVersaoCTe VersaoDF = pcteConversaoCTe::ve200;
  pcteConversaoCTe::TModeloCTe ModeloDF = pcteConversaoCTe::moCTe;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  dfeConversao::TpcnTipoEmissao tpEmis = dfeConversao::teNormal;
  int IdCSRT = 0;
  // Used only for hashCSRT; never written.
  std::string CSRT;

  // True when no alert was raised; the text is in Gerador().ArquivoFormatoXML either way.
  bool GerarXml();
  // The access key of the document as it stands, with its Id, check digit and numeric code
  // written back (what GerarXml does first), without writing the text.
  std::string CalcularChave();
  // Whether the last GerarXml wrote a Signature element.
  bool AssinaturaGerada() const { return FAssinaturaGerada; }

 private:
  using Variant = qv::data::Variant;
  void Campo(dfeConversao::TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int occ,
             const Variant& valor, std::string_view desc = {});
  void Grupo(std::string_view tag, std::string_view id = {});
  void Alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg);
  void Limite(std::string_view id, std::string_view tag, std::string_view desc, int n, int maximo);
  void CampoIE(std::string_view id, std::string_view IE);
  void Chave(std::string_view id, std::string_view tag, std::string_view chave, int occ, std::string_view desc);
  std::string DataHora(double dh) const;
  void DataHoraCampo(std::string_view id, std::string_view tag, double dh, int occ, std::string_view desc);
  bool V(double v) const;

  void GerarInfCTe();
  void GerarIde();
  void GerarToma03();
  void GerarToma4();
  void GerarCompl();
  void GerarEntrega();
  void GerarObs();
  void GerarEmit();
  void GerarEnderEmit(const TEnderEmit& e, std::string_view grupo, int id0);
  void GerarEndereco(TEndereco& e, std::string_view grupo, int id0);
  void GerarIdentificacao(TParte& p, TEndereco& e, std::string_view idCNPJ, std::string_view idCPF);
  void GerarParte(std::string_view grupo, TParte& p, TEndereco& e, std::string_view enderTag, int id0,
                  bool homologacao);
  void GerarTomaOS();
  void GerarVPrest();
  void GerarImp();
  void GerarICMS();
  void GerarInfCTeNorm();
  void GerarInfCarga();
  void GerarInfDoc();
  void GerarUnidades(const dfe::OwningList<TinfUnidTranspCollectionItem>& transp,
                     const dfe::OwningList<TinfUnidCargaCollectionItem>& carga);
  void Lacres(std::string_view grupo, const dfe::OwningList<TLacreCollectionItem>& lacres);
  void GerarUnidCarga(const dfe::OwningList<TinfUnidCargaCollectionItem>& carga);
  void GerarDocAnt();
  void GerarSeg();
  void GerarInfModal();
  void GerarRodo();
  void GerarRodoOS();
  void GerarAereo();
  void GerarAquav();
  void GerarFerrov();
  void GerarDuto();
  void GerarMultimodal();
  void GerarCobr();
  void GerarInfCteSub();
  void GerarInfServico();
  void GerarInfGTVe();
  void GerarInfCteComp();
  void GerarAutXML();
  void GerarInfRespTec();
  void GerarGTVe();
  void GerarInfCTeSupl();
  void GerarProtocolo();

  std::unique_ptr<dfe::TGerador> FGerador;
  TCTe& FCTe;
  TGeradorOpcoesCTe FOpcoes;
  std::string FChaveCTe;
  std::string FVersao;
  bool FAssinaturaGerada = false;
};

}  // namespace cte
