/*
 * Holds NF-e documents, an event batch, a printout link and a web-service set together in one
 * component. WebServices builds the set on first need through a factory shared by the whole
 * process, so registration has to come before that call. Lookups of schemas and addresses turn the
 * configuration into search keys for the base component. Sending an event by e-mail depends on
 * order: the XML is generated, the PDF printed, and then both are sent.
 */
#include "engines/nfe/MotorNFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversaoNFe.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/ContingencyKey.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <openssl/sha.h>

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace nfe {

namespace detail_motornfe {

// A function-local static is built at its first use, so another source file can register its
// factory during static initialisation, whichever file is initialised first.
TMotorNFe::TFabricaWebServices& ZnFabrica() {
  static TMotorNFe::TFabricaWebServices f;
  return f;
}

}  // namespace detail_motornfe

using namespace detail_motornfe;

// FNotasFiscais is the first member declared, so the list receives a component whose other members
// are not yet constructed: its constructor must not use them.
TMotorNFe::TMotorNFe() : FNotasFiscais(std::make_unique<TNotasFiscais>(*this)) {}

// Unlinks while the members still exist. A linked printout must therefore still be alive at this
// point.
TMotorNFe::~TMotorNFe() { SetDANFE(nullptr); }

std::unique_ptr<TConfiguracoes> TMotorNFe::CriarConfiguracoes() {
  auto conf = std::make_unique<TConfiguracoesNFe>(this);
  conf->WebServices().ResourceName = conf->ResourceName;
  return conf;
}

// The old printout is released before the new one is linked. Setting the same printout again does
// nothing.
void TMotorNFe::SetDANFE(INFeDANFE* AValue) {
  if (AValue == FDANFE) return;
  if (FDANFE) FDANFE->VincularMotorNFe(nullptr);
  FDANFE = AValue;
  if (FDANFE) FDANFE->VincularMotorNFe(this);
}


TWebServices& TMotorNFe::WebServices() {
  // A set already present, built here or given through SetWebServices, is kept even if another
  // factory is registered later. A factory that returns null ends in the exception below.
  if (!FWebServices && ZnFabrica()) FWebServices = ZnFabrica()(*this);
  if (!FWebServices) throw ENFeException("Serviços web da NF-e não disponíveis neste componente");
  return *FWebServices;
}

void TMotorNFe::RegistrarFabricaWebServices(TFabricaWebServices AFabrica) { ZnFabrica() = std::move(AFabrica); }

// The first marker found decides, and an event is then told apart by its type code. Text with none
// of the markers counts as an NF-e; an event whose code is absent or not listed counts as a
// correction letter.
TSchemaNFe TMotorNFe::IdentificaSchema(const std::string& AXML) {
  if (AXML.find("<infNFe") != std::string::npos) return TSchemaNFe::schNfe;
  if (AXML.find("<infCanc") != std::string::npos) return TSchemaNFe::schcancNFe;
  if (AXML.find("<infInut") != std::string::npos) return TSchemaNFe::schInutNFe;
  if (AXML.find("<infEvento") == std::string::npos) return TSchemaNFe::schNfe;
  std::string tp;
  const auto ini = AXML.find("<tpEvento>");
  if (ini != std::string::npos) {
    const auto fim = AXML.find("</tpEvento>", ini);
    // The opening tag has 10 characters: with ini 50 and fim 66, the text starts at 60 and has 66
    // - 50 - 10 = 6 characters.
    if (fim != std::string::npos) tp = std::string(qv::text::Apara(AXML.substr(ini + 10, fim - ini - 10)));
  }
  if (tp == "110111") return TSchemaNFe::schEnvEventoCancNFe;
  if (tp == "210200" || tp == "210210" || tp == "210220" || tp == "210240") return TSchemaNFe::schEnvConfRecebto;
  if (tp == "110140") return TSchemaNFe::schEnvEPEC;
  return TSchemaNFe::schEnvCCe;
}

std::string TMotorNFe::NomeServicoToNomeSchema(const std::string& NomeServico) {
  // Every validation asks for its schema by service: the pairs are put together once.
  static const std::vector<std::pair<std::string, std::string>> kPares = [] {
    std::vector<std::pair<std::string, std::string>> pares;
    for (int i = 0; i <= dfeConversaoNFe::LayURLConsultaNFCe; ++i) {
      const auto l = static_cast<TLayOut>(i);
      std::string servico = LayOutToServico(l);
      // Layouts without a service name are left out, so that an empty NomeServico finds nothing
      // instead of matching one of them.
      if (!servico.empty()) pares.emplace_back(std::move(servico), SchemaNFeToStr(LayOutToSchema(l)));
    }
    return pares;
  }();
  for (const auto& [servico, schema] : kPares)
    if (NomeServico == servico) return schema;
  return {};
}

std::string TMotorNFe::GetNomeModeloDFe() {
  return Configuracoes().Geral().ModeloDF() == moNFCe ? "NFCe" : "NFe";
}

// The cast selects the non-const overload; without it this method would call itself without end.
std::string TMotorNFe::GetNomeModeloDFe() const { return const_cast<TMotorNFe*>(this)->GetNomeModeloDFe(); }


void TMotorNFe::LerServicoDeParams(TLayOut LayOutServico, double& Versao, std::string& URL, std::string& Servico,
                                  std::string& SoapAction) {
  TConfiguracoesNFe& conf = Configuracoes();
  std::string secao = conf.WebServices().UF();
  // In SVC contingency the virtual authority's section replaces the issuer's state, so the lookup
  // no longer depends on UF.
  if (conf.Geral().FormaEmissao == teSVCAN) secao = "SVC-AN";
  if (conf.Geral().FormaEmissao == teSVCRS) secao = "SVC-RS";
  Versao = VersaoDFToDbl(conf.Geral().VersaoDF());
  URL.clear();
  Servico.clear();
  SoapAction.clear();
  TMotorDFe::LerServicoDeParams(GetNomeModeloDFe(), secao, conf.WebServices().Ambiente, LayOutToServico(LayOutServico),
                               Versao, URL, Servico, SoapAction);
}

void TMotorNFe::LerServicoDeParams(TLayOut LayOutServico, double& Versao, std::string& URL) {
  std::string servico, acao;
  LerServicoDeParams(LayOutServico, Versao, URL, servico, acao);
}

std::string TMotorNFe::LerVersaoDeParams(TLayOut LayOutServico) {
  TConfiguracoesNFe& conf = Configuracoes();
  const double v =
      TMotorDFe::LerVersaoDeParams(GetNomeModeloDFe(), conf.WebServices().UF(), conf.WebServices().Ambiente,
                                  LayOutToServico(LayOutServico), VersaoDFToDbl(conf.Geral().VersaoDF()));
  return qv::text::NumeroFixo(v, 2);
}

std::string TMotorNFe::GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente ATipoAmbiente, double AVersaoNFCe) const {
  auto& self = *const_cast<TMotorNFe*>(this);
  // The address is looked up by QR-code version, not layout version, so the configured one is
  // first adjusted to the note's layout.
  const TpcnVersaoQrCode q = AjustarVersaoQRCode(self.Configuracoes().Geral().VersaoQrCode, AVersaoNFCe);
  return self.LerURLDeParams("NFCe", dfeAuxiliar::CodigoParaUF(CUF), ATipoAmbiente, "URL-ConsultaNFCe",
                             VersaoQrCodeToDbl(q));
}

// An outgoing note supplies the recipient's municipality, an incoming one the issuer's. Taxes
// enter as yes or no: vICMS 18.00 with vST 0 gives ownTax true and otherTax false. An empty result
// is turned into an exception.
std::string TMotorNFe::GerarChaveContingencia(const TNFe& FNFe) const {
  const dfe::DfeKind& kind = FNFe.Ide.modelo == 65 ? dfe::NFCeKind : dfe::NFeKind;
  const std::string chave = dfe::ContingencyKey({
      .abroad = FNFe.Dest.EnderDest.UF == "EX",
      .cMun = FNFe.Ide.tpNF == tnSaida ? FNFe.Dest.EnderDest.cMun : FNFe.Emit.EnderEmit.cMun,
      .emissionDigit = kind.ContingencyDigit(FNFe.Ide.tpEmis),
      .document = FNFe.Dest.CNPJCPF,
      .value = FNFe.Total.ICMSTot.vNF,
      .ownTax = FNFe.Total.ICMSTot.vICMS != 0,
      .otherTax = FNFe.Total.ICMSTot.vST != 0,
      .day = dfe::DecodeDateTime(FNFe.Ide.dEmi).dia,
  });
  if (chave.empty())
    throw ENFeException("CNPJ/CPF do destinatário inválido para a chave de contingência: " + FNFe.Dest.CNPJCPF);
  return chave;
}

int TMotorNFe::NotasCount() const { return FNotasFiscais->Count(); }
const TNFe& TMotorNFe::Nota(int i) const { return FNotasFiscais->Items(i).NFe(); }

void TMotorNFe::ImprimirEvento() {
  if (!FDANFE) throw ENFeException("Componente DANFE não associado.");
  FDANFE->ImprimirEVENTO(nullptr);
}
void TMotorNFe::ImprimirEventoPDF() {
  if (!FDANFE) throw ENFeException("Componente DANFE não associado.");
  FDANFE->ImprimirEVENTOPDF(nullptr);
}
void TMotorNFe::ImprimirInutilizacao() {
  if (!FDANFE) throw ENFeException("Componente DANFE não associado.");
  FDANFE->ImprimirINUTILIZACAO(nullptr);
}
void TMotorNFe::ImprimirInutilizacaoPDF() {
  if (!FDANFE) throw ENFeException("Componente DANFE não associado.");
  FDANFE->ImprimirINUTILIZACAOPDF(nullptr);
}

void TMotorNFe::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                           const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                           const std::vector<std::string>* Anexos, const std::string* StreamNFe,
                           const std::string& NomeArq, const std::vector<std::string>* sReplyTo,
                           const std::vector<std::string>* sBCC) {
  // Both ways out restore the idle status; otherwise a failed sending would leave stNFeEmail
  // showing.
  SetStatus(TStatusMotorNFe::stNFeEmail);
  try {
    TMotorDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo, sBCC);
  } catch (...) {
    SetStatus(TStatusMotorNFe::stIdle);
    throw;
  }
  SetStatus(TStatusMotorNFe::stIdle);
}

void TMotorNFe::EnviarEmailEvento(const std::string& sPara, const std::string& sAssunto,
                                 const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                                 const std::vector<std::string>* Anexos, const std::vector<std::string>* sReplyTo) {
  // Working on a copy keeps the PDF's path out of the caller's list.
  std::vector<std::string> anexos = Anexos ? *Anexos : std::vector<std::string>{};
  FEventoNFe.GerarXML();
  const std::string xml = FEventoNFe.Gerador().ArquivoFormatoXML;
  // Must come before FDANFE is used below, since it raises ENFeException when no printout is
  // linked, and before ArquivoPDF is read for the file just printed.
  ImprimirEventoPDF();
  anexos.push_back(FDANFE->ArquivoPDF());
  // The first event names the file even when the batch has several; an empty batch gives an empty
  // id instead of an access to a missing element.
  const std::string id = FEventoNFe.Evento.Count() > 0 ? FEventoNFe.Evento[0].InfEvento.id : std::string{};
  EnviarEmail(sPara, sAssunto, sMensagem, sCC, &anexos, &xml,
              qv::text::CaracteresChave(id) + std::string(dfe::NFeKind.eventFileSuffix), sReplyTo, nullptr);
}

namespace detail_motornfe {
// The NF-e event texts join the engine's shared event-type conversion at start-up.
const bool ZnkConversorRegistrado = [] {
  dfeConversaoNFe::RegistrarConversorEventoNFe();
  return true;
}();
}  // namespace detail_motornfe

}  // namespace nfe
