/*
 * Turns the component's configuration into schema file names, service addresses and QR code links,
 * and passes printing and e-mail on to the attached DANFE and the base class TZIRoDFe. Layout,
 * service and schema are joined by name: a layout gives a service name, and the service name gives
 * the schema or the entry looked up in the parameters. The web services come from a factory held
 * for the whole process, which has to be registered before WebServices() is first called. The
 * DANFE is linked in both directions, so it is attached and detached through SetDANFE. Several
 * const methods cast const away because Configuracoes() is not const.
 */
#include "engines/nfe/ZIRoNFe.h"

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

namespace detail_zironfe {

// A function-local static is built on first use, so a registration made during another unit's
// static initialisation finds it ready whatever the initialisation order.
TZIRoNFe::TFabricaWebServices& ZnFabrica() {
  static TZIRoNFe::TFabricaWebServices f;
  return f;
}


// The flag is negated on its way to qv::text::Hex: true here arrives there as false.
std::string ZnHex(std::string_view s, bool minusculas) {
  return qv::text::Hex(s, !minusculas);
}

// The digest is 20 raw bytes that may include zeros, so it goes on as a view with an explicit size
// and not as a C string.
std::string ZnSha1Hex(const std::string& s) {
  unsigned char md[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(s.data()), s.size(), md);
  return ZnHex(std::string_view(reinterpret_cast<const char*>(md), sizeof md), false);
}

// Two decimals, half away from zero, with a point.
std::string ZnValor2(Currency v) {
  // Raw() counts ten-thousandths, so dividing by 100 leaves hundredths: 12.345 rounds to 12.35, is
  // 123500 raw and becomes 1235, written "12.35".
  const long long centavos = v.Arredonda(2).Raw() / 100;
  // The sign is printed apart from the digits because integer division would lose it for small
  // values: -0.05 gives a / 100 = 0, and still has to come out as "-0.05".
  const long long a = centavos < 0 ? -centavos : centavos;
  char b[64];
  std::snprintf(b, sizeof b, "%s%lld.%02lld", centavos < 0 ? "-" : "", a / 100, a % 100);
  return b;
}

// Two fixed decimals are what the schema file names carry: 4 becomes "4.00" and 3.1 becomes
// "3.10".
std::string ZnVersaoTexto(double v) {
  return qv::text::NumeroFixo(v, 2);
}

// Zero means "not usable": empty text, text of more than 9 characters and text EhNumero rejects
// all end there. The limit of 9 keeps std::stoi within int, as 999999999 still fits. "000001"
// gives 1.
int ZnNumeroOuZero(const std::string& s) {
  const std::string t = std::string(qv::text::Apara(s));
  if (t.empty() || t.size() > 9 || !ZIRoDFeUtil::EhNumero(t)) return 0;
  return std::stoi(t);
}

}  // namespace detail_zironfe

using namespace detail_zironfe;


TZIRoNFe::TZIRoNFe() : FNotasFiscais(std::make_unique<TNotasFiscais>(*this)) {}

// Detaching tells the DANFE to drop its pointer to this component, which would otherwise dangle
// once the component is gone.
TZIRoNFe::~TZIRoNFe() { SetDANFE(nullptr); }

// The web-service section receives the same ResourceName as the configuration that owns it, so
// both name one resource.
std::unique_ptr<TConfiguracoes> TZIRoNFe::CriarConfiguracoes() {
  auto conf = std::make_unique<TConfiguracoesNFe>(this);
  conf->WebServices().ResourceName = conf->ResourceName;
  return conf;
}

// The cast is unchecked. It holds because CriarConfiguracoes builds a TConfiguracoesNFe; a class
// that overrides that with another type would break every use of this accessor.
TConfiguracoesNFe& TZIRoNFe::Configuracoes() { return static_cast<TConfiguracoesNFe&>(TZIRoDFe::Configuracoes()); }

// The old DANFE is unlinked before the new one is stored, so two of them do not point here at
// once. Null detaches, and setting the same pointer again does nothing. The DANFE is not deleted
// here or in the destructor: it belongs to the caller.
void TZIRoNFe::SetDANFE(IZIRoNFeDANFE* AValue) {
  if (AValue == FDANFE) return;
  if (FDANFE) FDANFE->VincularZIRoNFe(nullptr);
  FDANFE = AValue;
  if (FDANFE) FDANFE->VincularZIRoNFe(this);
}


// The services are created on first use and then kept. A factory registered later therefore has no
// effect on a component that already holds its services, while a call made before any registration
// raises and can be repeated afterwards.
TWebServices& TZIRoNFe::WebServices() {
  if (!FWebServices && ZnFabrica()) FWebServices = ZnFabrica()(*this);
  if (!FWebServices) throw EZIRoNFeException("Serviços web da NF-e não disponíveis neste componente");
  return *FWebServices;
}

// The factory is shared by all components of the process, and a second registration replaces the
// first.
void TZIRoNFe::RegistrarFabricaWebServices(TFabricaWebServices AFabrica) { ZnFabrica() = std::move(AFabrica); }


bool TZIRoNFe::EhAutorizacao(double AVersao, int AModelo, int AUFCodigo) {
  const bool v310 = std::fabs(AVersao - 3.10) < 0.001;
  if (AModelo == 65 && v310) return AUFCodigo != 13;
  return v310 || std::fabs(AVersao - 4.00) < 0.001;
}

// This searches the text for tags without parsing it, so the order of the tests decides when
// several tags are present. Text with none of the known tags is treated as a note.
TSchemaNFe TZIRoNFe::IdentificaSchema(const std::string& AXML) {
  if (AXML.find("<infNFe") != std::string::npos) return TSchemaNFe::schNfe;
  if (AXML.find("<infCanc") != std::string::npos) return TSchemaNFe::schcancNFe;
  if (AXML.find("<infInut") != std::string::npos) return TSchemaNFe::schInutNFe;
  if (AXML.find("<infEvento") == std::string::npos) return TSchemaNFe::schNfe;
  std::string tp;
  const auto ini = AXML.find("<tpEvento>");
  if (ini != std::string::npos) {
    const auto fim = AXML.find("</tpEvento>", ini);
    // 10 is the length of "<tpEvento>", so the cut starts right after the opening tag and ends
    // before the closing one.
    if (fim != std::string::npos) tp = std::string(qv::text::Apara(AXML.substr(ini + 10, fim - ini - 10)));
  }
  if (tp == "110111") return TSchemaNFe::schEnvEventoCancNFe;
  // The four answers a recipient can give share one schema.
  if (tp == "210200" || tp == "210210" || tp == "210220" || tp == "210240") return TSchemaNFe::schEnvConfRecebto;
  if (tp == "110140") return TSchemaNFe::schEnvEPEC;
  // An event whose type is missing or not listed above ends here too, along with the correction
  // letter.
  return TSchemaNFe::schEnvCCe;
}

// Returns empty text for a service without a pair. If two layouts had the same service name, the
// one with the lower enum value would win, since the search stops at the first match.
std::string TZIRoNFe::NomeServicoToNomeSchema(const std::string& NomeServico) {
  // Every validation asks for its schema by service: the pairs are put together once.
  static const std::vector<std::pair<std::string, std::string>> kPares = [] {
    std::vector<std::pair<std::string, std::string>> pares;
    // The loop relies on the layouts being numbered without gaps from 0 and on LayURLConsultaNFCe
    // being the last: a layout added after it would have no schema until this bound moves.
    for (int i = 0; i <= dfeConversaoNFe::LayURLConsultaNFCe; ++i) {
      const auto l = static_cast<TLayOut>(i);
      std::string servico = LayOutToServico(l);
      // Layouts without a service name are left out; otherwise a lookup with empty text would
      // match one of them.
      if (!servico.empty()) pares.emplace_back(std::move(servico), SchemaNFeToStr(LayOutToSchema(l)));
    }
    return pares;
  }();
  for (const auto& [servico, schema] : kPares)
    if (NomeServico == servico) return schema;
  return {};
}

// Goes from layout to service name to schema name, and leaves the search for the file to
// LocalizarArquivoSchema, which fills `arquivo`. A layout without a schema returns empty before
// any search.
std::string TZIRoNFe::GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico) {
  const std::string nome = NomeServicoToNomeSchema(LayOutToServico(ALayOut));
  if (nome.empty()) return {};
  std::string arquivo;
  LocalizarArquivoSchema(nome, VersaoServico, arquivo);
  return arquivo;
}

// Builds the path of the schema for an event's detail, not for its envelope. With folder "/s" and
// version 1, schEnvCCe gives "/s/e110110_v1.00.xsd". The file is not looked for here, and version
// 0 returns empty text.
std::string TZIRoNFe::GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico) {
  if (VersaoServico == 0) return {};
  const char* radical = "";
  switch (ASchemaEventoNFe) {
    case TSchemaNFe::schEnvCCe: radical = "e110110"; break;
    case TSchemaNFe::schcancNFe: radical = "e110111"; break;
    case TSchemaNFe::schCancSubst: radical = "e110112"; break;
    case TSchemaNFe::schEnvEPEC: radical = "e110140"; break;
    case TSchemaNFe::schPedProrrog1: radical = "e111500"; break;
    case TSchemaNFe::schPedProrrog2: radical = "e111501"; break;
    case TSchemaNFe::schCanPedProrrog1: radical = "e111502"; break;
    case TSchemaNFe::schCanPedProrrog2: radical = "e111503"; break;
    case TSchemaNFe::schManifDestConfirmacao: radical = "e210200"; break;
    case TSchemaNFe::schManifDestCiencia: radical = "e210210"; break;
    case TSchemaNFe::schManifDestDesconhecimento: radical = "e210220"; break;
    case TSchemaNFe::schManifDestOperNaoRealizada: radical = "e210240"; break;
    case TSchemaNFe::schCompEntrega: radical = "e110130"; break;
    case TSchemaNFe::schCancCompEntrega: radical = "e110131"; break;
    case TSchemaNFe::schAtorInteressadoNFe: radical = "e110150"; break;
    case TSchemaNFe::schInsucessoEntregaNFe: radical = "e110192"; break;
    case TSchemaNFe::schCancInsucessoEntregaNFe: radical = "e110193"; break;
    default: break;
  }
  std::string pasta = Configuracoes().Arquivos().PathSchemas();
  // The slash is added just when it is missing. An empty folder stays empty, which makes the
  // result a relative path instead of one at the root.
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  // EPEC has a schema per document model, so the model joins the name: "e110140NFe_v1.00.xsd" or
  // "e110140NFCe_v1.00.xsd".
  const std::string modelo = ASchemaEventoNFe == TSchemaNFe::schEnvEPEC ? GetNomeModeloDFe() : std::string{};
  return pasta + radical + modelo + "_v" + ZnVersaoTexto(VersaoServico) + ".xsd";
}

// This text also selects the group of parameters that the service lookups below read, so changing
// it changes which addresses are found.
std::string TZIRoNFe::GetNomeModeloDFe() {
  return Configuracoes().Geral().ModeloDF() == moNFCe ? "NFCe" : "NFe";
}

std::string TZIRoNFe::GetNomeModeloDFe() const { return const_cast<TZIRoNFe*>(this)->GetNomeModeloDFe(); }


// In SVC contingency the section is the contingency service and not the issuer's state. Versao
// goes into the lookup holding the configured version, and the three texts are cleared first so
// that a value from an earlier call cannot be taken for a result.
void TZIRoNFe::LerServicoDeParams(TLayOut LayOutServico, double& Versao, std::string& URL, std::string& Servico,
                                  std::string& SoapAction) {
  TConfiguracoesNFe& conf = Configuracoes();
  std::string secao = conf.WebServices().UF();
  if (conf.Geral().FormaEmissao == teSVCAN) secao = "SVC-AN";
  if (conf.Geral().FormaEmissao == teSVCRS) secao = "SVC-RS";
  Versao = VersaoDFToDbl(conf.Geral().VersaoDF());
  URL.clear();
  Servico.clear();
  SoapAction.clear();
  TZIRoDFe::LerServicoDeParams(GetNomeModeloDFe(), secao, conf.WebServices().Ambiente, LayOutToServico(LayOutServico),
                               Versao, URL, Servico, SoapAction);
}

void TZIRoNFe::LerServicoDeParams(TLayOut LayOutServico, double& Versao, std::string& URL) {
  std::string servico, acao;
  LerServicoDeParams(LayOutServico, Versao, URL, servico, acao);
}

std::string TZIRoNFe::LerVersaoDeParams(TLayOut LayOutServico) {
  TConfiguracoesNFe& conf = Configuracoes();
  const double v =
      TZIRoDFe::LerVersaoDeParams(GetNomeModeloDFe(), conf.WebServices().UF(), conf.WebServices().Ambiente,
                                  LayOutToServico(LayOutServico), VersaoDFToDbl(conf.Geral().VersaoDF()));
  return ZnVersaoTexto(v);
}

// A note below 4.00 gets veqr000 whatever is configured; from 4.00 on the configured version
// counts, but not below veqr100. So 3.10 with veqr200 gives veqr000, and 4.00 with veqr000 gives
// veqr100.
TpcnVersaoQrCode TZIRoNFe::AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, double AVersaoXML) {
  if (AVersaoXML >= 4.0 - 0.001) return std::max(AVersaoQRCode, veqr100);
  return veqr000;
}

// The address depends on the QR code version as well as on state and environment, so it uses the
// same adjusted version as GetURLQRCode.
std::string TZIRoNFe::GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente ATipoAmbiente, double AVersaoNFCe) const {
  auto& self = *const_cast<TZIRoNFe*>(this);
  const TpcnVersaoQrCode q = AjustarVersaoQRCode(self.Configuracoes().Geral().VersaoQrCode, AVersaoNFCe);
  return self.LerURLDeParams("NFCe", dfeAuxiliar::CodigoParaUF(CUF), ATipoAmbiente, "URL-ConsultaNFCe",
                             VersaoQrCodeToDbl(q));
}

// Builds the parameters, hashes them together with the token and appends the hash. Whatever is
// hashed has to be the exact text that goes into the link, so format changes belong before the
// hash is taken.
std::string TZIRoNFe::GetURLQRCode(int CUF, TpcnTipoAmbiente ATipoAmbiente, const std::string& AChaveNFe,
                                   const std::string& DestCNPJCPF, dfe::TDateTime DataHoraEmissao,
                                   Currency ValorTotalNF, Currency ValorTotalICMS, const std::string& DigestValue,
                                   double VersaoNFe) const {
  auto& self = *const_cast<TZIRoNFe*>(this);
  TConfiguracoesNFe& conf = self.Configuracoes();
  const std::string csc = conf.Geral().CSC();
  const int idCSC = ZnNumeroOuZero(conf.Geral().IdCSC());
  // A QR code is only as good as its token: never make one without it.
  if (csc.empty() || idCSC == 0)
    throw EZIRoNFeException("CSC e IdCSC da NFC-e não configurados: não é possível gerar o QR Code");

  const TpcnVersaoQrCode q = AjustarVersaoQRCode(conf.Geral().VersaoQrCode, VersaoNFe);
  const std::string uf = dfeAuxiliar::CodigoParaUF(CUF);
  const std::string url = self.LerURLDeParams("NFCe", uf, ATipoAmbiente, "URL-QRCode", VersaoQrCodeToDbl(q));
  const std::string chave = qv::text::CaracteresChave(AChaveNFe);
  const std::string dest = std::string(qv::text::Apara(DestCNPJCPF));
  // These three state codes get the hex fields in lower case; the final SHA-1 hash is in upper
  // case for every state.
  const bool minusculas = CUF == 35 || CUF == 41 || CUF == 50;
  const std::string dataHora = dfeAuxiliar::DataHoraComFuso(DataHoraEmissao, uf, conf.WebServices().TimeZoneConf);
  const std::string h1 = ZnHex(dataHora, minusculas);
  const std::string h2 = ZnHex(DigestValue, minusculas);
  const std::string amb = ATipoAmbiente == taProducao ? "1" : "2";
  // The token number is written with six digits in the older layout and without leading zeros from
  // veqr200 on: 1 becomes "000001" or "1".
  char id[16];
  if (q < veqr200)
    std::snprintf(id, sizeof id, "%06d", idCSC);
  else
    std::snprintf(id, sizeof id, "%d", idCSC);
  const std::string v1 = ZnValor2(ValorTotalNF);
  const std::string v2 = ZnValor2(ValorTotalICMS);

  std::string p;
  // The older layout uses named parameters. It leaves out cDest when there is no recipient, and it
  // ends in "&cIdToken=" so that the number can be appended directly, both for the hash and for
  // the link.
  if (q < veqr200) {
    p = "chNFe=" + chave + "&nVersao=100&tpAmb=" + amb + (dest.empty() ? "" : "&cDest=" + dest) + "&dhEmi=" + h1 +
        "&vNF=" + v1 + "&vICMS=" + v2 + "&digVal=" + h2 + "&cIdToken=";
  } else {
    p = chave + "|2|" + amb + "|";
    // Position 35 of the access key holds the emission type, and 9 is offline contingency. The
    // link then also carries the day of issue, the total and the digest, for instance
    // "17|100.25|...|", because the authority does not have the note yet. The size test guards
    // keys that are too short.
    if (chave.size() >= 35 && chave[34] == '9') {
      char dia[8];
      std::snprintf(dia, sizeof dia, "%02d", dfe::DecodeDateTime(DataHoraEmissao).dia);
      p += std::string(dia) + "|" + v1 + "|" + h2 + "|";
    }
  }
  // The CSC goes into the hash but not into the link, which shows its number alone.
  const std::string hash = ZnSha1Hex(p + id + csc);
  // The configured address may already have a query part, or already end in "?p=", so the
  // separator is added just when it is needed.
  if (q < veqr200) return url + (url.find('?') == std::string::npos ? "?" : "&") + p + id + "&cHashQRCode=" + hash;
  return url + (url.find("?p=") == std::string::npos ? "?p=" : "") + p + id + "|" + hash;
}

// A foreign identification takes precedence over CNPJ/CPF. The digest comes from the note's
// signature, so the note has to be signed, or read with its signature, before this is called.
std::string TZIRoNFe::GetURLQRCode(const TNFe& ANFe) const {
  const std::string dest = !qv::text::Apara(ANFe.Dest.idEstrangeiro).empty()
                               ? std::string(qv::text::Apara(ANFe.Dest.idEstrangeiro))
                               : qv::text::SemMascaraDocumento(ANFe.Dest.CNPJCPF);
  return GetURLQRCode(ANFe.Ide.cUF, ANFe.Ide.tpAmb, ANFe.infNFe.ID, dest, ANFe.Ide.dEmi, ANFe.Total.ICMSTot.vNF,
                      ANFe.Total.ICMSTot.vICMS, ANFe.signature().DigestValue, ANFe.infNFe.Versao);
}

// On an outgoing note the municipality is the recipient's; on an incoming one it is the issuer's.
// The two taxes enter just as present or absent, and the day is that of issue. An empty key means
// the recipient's document was not accepted, and becomes an exception.
std::string TZIRoNFe::GerarChaveContingencia(const TNFe& FNFe) const {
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
    throw EZIRoNFeException("CNPJ/CPF do destinatário inválido para a chave de contingência: " + FNFe.Dest.CNPJCPF);
  return chave;
}

int TZIRoNFe::NotasCount() const { return FNotasFiscais->Count(); }
const TNFe& TZIRoNFe::Nota(int i) const { return FNotasFiscais->Items(i).NFe(); }

// Like the three print methods below, this checks for a DANFE first, so a missing one gives a
// clear error instead of a null dereference.
void TZIRoNFe::ImprimirEvento() {
  if (!FDANFE) throw EZIRoNFeException("Componente DANFE não associado.");
  FDANFE->ImprimirEVENTO(nullptr);
}
void TZIRoNFe::ImprimirEventoPDF() {
  if (!FDANFE) throw EZIRoNFeException("Componente DANFE não associado.");
  FDANFE->ImprimirEVENTOPDF(nullptr);
}
void TZIRoNFe::ImprimirInutilizacao() {
  if (!FDANFE) throw EZIRoNFeException("Componente DANFE não associado.");
  FDANFE->ImprimirINUTILIZACAO(nullptr);
}
void TZIRoNFe::ImprimirInutilizacaoPDF() {
  if (!FDANFE) throw EZIRoNFeException("Componente DANFE não associado.");
  FDANFE->ImprimirINUTILIZACAOPDF(nullptr);
}

// The status returns to idle both on success and on failure. The exception is passed on unchanged,
// so the caller still learns why sending failed.
void TZIRoNFe::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                           const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                           const std::vector<std::string>* Anexos, const std::string* StreamNFe,
                           const std::string& NomeArq, const std::vector<std::string>* sReplyTo,
                           const std::vector<std::string>* sBCC) {
  SetStatus(TStatusZIRoNFe::stNFeEmail);
  try {
    TZIRoDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo, sBCC);
  } catch (...) {
    SetStatus(TStatusZIRoNFe::stIdle);
    throw;
  }
  SetStatus(TStatusZIRoNFe::stIdle);
}

void TZIRoNFe::EnviarEmailEvento(const std::string& sPara, const std::string& sAssunto,
                                 const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                                 const std::vector<std::string>* Anexos, const std::vector<std::string>* sReplyTo) {
  // Works on a copy, so the PDF is not added to the caller's own list. A null list counts as
  // empty.
  std::vector<std::string> anexos = Anexos ? *Anexos : std::vector<std::string>{};
  FEventoNFe.GerarXML();
  const std::string xml = FEventoNFe.Gerador().ArquivoFormatoXML;
  // This has to come before ArquivoPDF() is read, since it makes the file. It also raises when no
  // DANFE is attached, which protects the dereference on the next line.
  ImprimirEventoPDF();
  anexos.push_back(FDANFE->ArquivoPDF());
  // The attachment is named after the first event, even when the batch holds more; without events
  // the name is just the suffix.
  const std::string id = FEventoNFe.Evento.Count() > 0 ? FEventoNFe.Evento[0].InfEvento.id : std::string{};
  EnviarEmail(sPara, sAssunto, sMensagem, sCC, &anexos, &xml,
              qv::text::CaracteresChave(id) + std::string(dfe::NFeKind.eventFileSuffix), sReplyTo, nullptr);
}

namespace detail_zironfe {
// The NF-e event texts join the engine's shared event-type conversion at start-up.
const bool ZnkConversorRegistrado = [] {
  dfeConversaoNFe::RegistrarConversorEventoNFe();
  return true;
}();
}  // namespace detail_zironfe

}  // namespace nfe
