#pragma once
// TNFeW: the NF-e XML and TXT writer.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engines/nfe/NFeTipos.h"

namespace dfe {
class TGerador;
struct DfeCampo;
}  // namespace dfe
using dfe::TGerador;

namespace qv::data {
class Variant;
}
namespace dfe {
using Variant = qv::data::Variant;
}

namespace nfe::grupos {
template <class T, class M>
struct Campo;
template <class T, std::size_t N>
struct Valores;
template <class T, class CST>
struct PisCofins;
template <class T, class Ind>
struct ST;
}  // namespace nfe::grupos

namespace nfe {

class TNFe;
struct TEndereco;
struct TIBSCBSParte;

// Options of the NF-e writer (not the field writer's options of the same name).
class TGeradorOpcoes {
 public:
  bool GerarTagIPIparaNaoTributado() const { return true; }
  bool GerarTXTSimultaneamente = false;
  bool NormatizarMunicipios = false;
  TpcnTagAssinatura GerarTagAssinatura = TpcnTagAssinatura::taSomenteSeAssinada;
  std::string PathArquivoMunicipios;
  bool ValidarInscricoes() const { return false; }
  bool ValidarListaServicos() const { return false; }
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
  TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;
};

// Writes one NF-e or NFC-e model as the XML of the national layout (2.00, 3.10 or 4.00), and
// optionally as the TXT layout. Bad content never stops a run: it becomes alerts in
// Gerador().ListaDeAlertas, and GerarXml answers true only when there is none.
class TNFeW {
 public:
  explicit TNFeW(TNFe& nfe);
  TNFeW(const TNFeW&) = delete;
  TNFeW& operator=(const TNFeW&) = delete;
  ~TNFeW();

  bool GerarXml();
  // The infNFeSupl group alone, as GerarXml writes it in the document it last wrote, alerts
  // included; empty without a QR code. An NFC-e gets it after signing: its QR code holds the digest.
  std::string GerarXmlInfNFeSupl();
  // The 44 key digits of infNFe.ID followed by "-nfe.xml".
  std::string ObterNomeArquivo() const;

  TGerador& Gerador() { return *FGerador; }
  const TGerador& Gerador() const { return *FGerador; }
  TNFe& NFe() { return FNFe; }
  TGeradorOpcoes& Opcoes() { return FOpcoes; }

  int IdCSRT = 0;
  std::string CSRT;  // secret: only its hash is ever written
  TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
  TpcnModeloDF ModeloDF = TpcnModeloDF::moNFe;
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  TpcnTipoEmissao tpEmis = TpcnTipoEmissao::teNormal;

  const std::string& ChaveNFe() const { return FChaveNFe; }
  // Whether the document last written carries its Signature element.
  bool AssinaturaGerada() const { return FAssinaturaGerada; }

 private:
  // Field-writer calls, in one place.
  void Grupo(std::string_view tag, std::string_view id = "");
  void Campo(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int ocorrencias,
             const dfe::Variant& valor, std::string_view descricao = "", bool parseTexto = true,
             std::string_view atributo = "");
  void Alerta(const std::string& id, const std::string& tag, const std::string& descricao, const std::string& msg);
  // A row of a group's table, as the layout lists the field, written with its value or alerted.
  void Escreve(const dfe::DfeCampo& campo, const dfe::Variant& valor);
  void Alerta(const dfe::DfeCampo& campo, std::string_view msg);
  void AlertaOcorrencias(const std::string& id, const std::string& tag, const std::string& descricao, int maximo);
  void SetIDNivel(const std::string& id);
  void Texto(const std::string& texto);

  // Number formats.
  void Valor(std::string_view id, std::string_view tag, Currency v, int ocorrencias, std::string_view desc = "");
  void Taxa(std::string_view id, std::string_view tag, Currency v, int ocorrencias, std::string_view desc = "");
  void Dec(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int ocorrencias,
           Currency v, std::string_view desc = "");
  std::string DataHoraUTC(double dataHora) const;
  bool V(double versao) const;

  void GerarInfNFe();
  void GerarIde();
  void GerarNFref();
  void GerarEmit();
  void GerarEnderEmit();
  void GerarAvulsa();
  void GerarDest();
  void GerarEnderDest();
  void GerarRetirada();
  void GerarEntrega();
  void GerarAutXML();
  void AjustarMunicipio(int& cMun, std::string& xMun, std::string& UF, int cPais);
  void GerarIE(const std::string& id, const std::string& ie, int min, int ocorrenciaNumero);

  void GerarDet();
  void GerarDetProd(int i);
  void GerarCredPresumido(int i);
  void GerarDetProdDI(int i);
  void GerarDetProdDetExport(int i);
  void GerarRastro(int i);
  void GerarVeicProd(int i);
  void GerarMed(int i);
  void GerarArma(int i);
  void GerarComb(int i);
  void GerarImposto(int i);
  void GerarICMS(int i);
  void GerarIPI(int i);
  void GerarII(int i);
  // PIS and COFINS, and their ST groups, from their tables (NFeGruposImposto.h).
  template <class T, class CST>
  void GerarPisCofins(const grupos::PisCofins<T, CST>& g, const T& v);
  template <class T, class Ind>
  void GerarST(const grupos::ST<T, Ind>& g, const T& v);
  void GerarISSQN(int i);
  void GerarICMSUFDest(int i);
  // One value of a group table, as its kind, sizes and layout versions say.
  template <class T, class M>
  void GerarCampo(const grupos::Campo<T, M>& c, const T& v);
  template <class T, std::size_t N>
  void GerarValores(const grupos::Valores<T, N>& g, const T& v);
  void GerarImpostoDevol(int i);
  void GerarObsItem(int i);
  // The consumption-tax reform's groups (NFeWIbsCbs.cpp).
  bool NotaSoIbsCbs() const;
  void GerarTiposNotaCreditoDebito();
  void GerarCompraGov();
  void GerarIS(int i);
  void GerarIBSCBS(int i);
  void GerarParteIBSCBS(const char* grupo, const char* id, const dfe::DfeCampo& aliquota, const dfe::DfeCampo& valor,
                        const TIBSCBSParte& parte);
  void GerarDetFim(int i);
  void GerarTotalIBSCBS();
  // A Simples Nacional company's fields (Nota Técnica 2026.005, NFeWSimples.cpp).
  void GerarRegimeIBSCBS();
  void GerarAtivSN(int i);
  void GerarTribSN(int i);
  void GerarTotalTribSN();
  bool Forcar938() const;
  bool Forcar906() const;

  void GerarTotal();
  void GerarTransp();
  void GerarCobr();
  void GerarPag();
  void GerarInfIntermed();
  void GerarInfAdic();
  void GerarExporta();
  void GerarCompra();
  void GerarCana();
  void GerarInfRespTec();
  void GerarInfNFeSupl();
  void GerarSignature();
  void GerarProtNFe();

  std::unique_ptr<TGerador> FGerador;
  TNFe& FNFe;
  TGeradorOpcoes FOpcoes;
  bool FUsar_tcDe4 = false;
  TpcnTipoCampo FormatoValor4ou2 = TpcnTipoCampo::tcDe2;
  TpcnTipoCampo FormatoValor10ou4 = TpcnTipoCampo::tcDe4;
  std::string FVersao;
  std::string FChaveNFe;
  bool FAssinaturaGerada = false;
};

}  // namespace nfe
