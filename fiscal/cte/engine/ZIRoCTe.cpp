/*
 * Ties the CT-e to the generic engine component: it supplies the configuration object, the status
 * code rules, the schema names and the QR-code address that the base or its callers ask for.
 * Schema look-ups run in two steps, first from a service name or from the XML to a schema value,
 * then from that value and a version to a file under the configured schema folder. The configured
 * document model decides which kind of document a text is taken for. Unrecognised input yields
 * schErro or an empty string.
 */
#include "fiscal/cte/engine/ZIRoCTe.h"

#include "fiscal/cte/engine/ConfiguracoesCTe.h"
#include "fiscal/cte/engine/Conhecimentos.h"
#include "fiscal/engine/DFeAuxiliar.h"
#include "fiscal/engine/dfe/DfeKind.h"
#include "fiscal/engine/ssl/DFeSSL.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

namespace cte {

TZIRoCTe::TZIRoCTe() : FConhecimentos(std::make_unique<TConhecimentos>(*this)) {
  RegistrarConversorEventoCTe();
}

// Defined here and not in the header, where TConhecimentos is only declared: unique_ptr needs the
// complete type to delete it.
TZIRoCTe::~TZIRoCTe() = default;

std::unique_ptr<TConfiguracoes> TZIRoCTe::CriarConfiguracoes() {
  auto conf = std::make_unique<TConfiguracoesCTe>(this);
  conf->WebServices().ResourceName = conf->ResourceName;
  return conf;
}

// The cast is unchecked and holds because CriarConfiguracoes builds a TConfiguracoesCTe; changing
// the type created there breaks it.
TConfiguracoesCTe& TZIRoCTe::Configuracoes() { return static_cast<TConfiguracoesCTe&>(TZIRoDFe::Configuracoes()); }

bool TZIRoCTe::cStatConfirmado(int AValue) { return dfe::CTeKind.Confirmed(AValue); }
bool TZIRoCTe::cStatProcessado(int AValue) { return dfe::CTeKind.Processed(AValue); }
bool TZIRoCTe::cStatCancelado(int AValue) { return dfe::CTeKind.Cancelled(AValue); }

std::string TZIRoCTe::GetNomeModeloDFe() { return ModeloCTeToPrefixo(Configuracoes().Geral().ModeloDF()); }
std::string TZIRoCTe::GetNameSpaceURI() { return std::string(dfe::CTeKind.namespaceUri); }

std::string TZIRoCTe::NomeServicoToNomeSchema(const std::string& NomeServico) {
  bool ok = false;
  const TLayOutCTe layout = ServicoToLayOut(ok, NomeServico);
  return ok ? SchemaCTeToStr(LayOutToSchema(layout)) : std::string{};
}

// Goes from layout to service name and from there to schema name. A layout without a schema ends
// in an empty path before any file is looked for.
std::string TZIRoCTe::GerarNomeArqSchema(TLayOutCTe ALayOut, double VersaoServico) {
  const std::string nome = NomeServicoToNomeSchema(LayOutToServico(ALayOut));
  if (nome.empty()) return {};
  std::string arquivo;
  LocalizarArquivoSchema(nome, VersaoServico, arquivo);
  return arquivo;
}

TSchemaCTe TZIRoCTe::IdentificaSchemaModal(const std::string& AXML) {
  const std::size_t ini = AXML.find("<infModal");
  const std::size_t fim = ini == std::string::npos ? ini : AXML.find("</infModal>", ini);
  if (fim == std::string::npos) return schErro;
  // Only the text inside infModal is searched, so a tag elsewhere in the document cannot decide
  // the modal. The tags include the closing ">", which keeps "<rodo>" from matching "<rodoOS>".
  const std::string modal = AXML.substr(ini, fim - ini);
  static constexpr std::pair<const char*, TSchemaCTe> kModais[] = {
      {"<rodo>", schcteModalRodoviario}, {"<rodoOS>", schcteModalRodoviarioOS}, {"<aereo>", schcteModalAereo},
      {"<aquav>", schcteModalAquaviario}, {"<duto>", schcteModalDutoviario},   {"<ferrov>", schcteModalFerroviario},
      {"<multimodal>", schcteMultiModal}};
  for (const auto& [tag, schema] : kModais)
    if (modal.find(tag) != std::string::npos) return schema;
  return schErro;
}

TSchemaCTe TZIRoCTe::IdentificaSchema(const std::string& AXML) {
  const TModeloCTe modelo = Configuracoes().Geral().ModeloDF();
  const TSchemaCTe doc = modelo == moGTVe ? schGTVe : modelo == moCTeOS ? schCTeOS : schCTe;
  if (AXML.find("<infCte") != std::string::npos) return doc;
  if (AXML.find("<infInut") != std::string::npos) return schInutCTe;
  if (AXML.find("<infEvento") == std::string::npos) return schErro;
  const std::size_t ini = AXML.find("<tpEvento>");
  const std::size_t fim = ini == std::string::npos ? ini : AXML.find("</tpEvento>", ini);
  if (fim == std::string::npos) return schErro;
  bool ok = false;
  // 10 is the length of "<tpEvento>". With "<tpEvento>110111</tpEvento>" at position 0, fim is 16
  // and the 6 characters from position 10 are taken, then trimmed.
  switch (StrToTpEventoCTe(ok, qv::text::Apara(std::string_view(AXML).substr(ini + 10, fim - ini - 10)))) {
    case dfeConversao::teCCe:
    case dfeConversao::teCancelamento:
    case dfeConversao::teEPEC:
    case dfeConversao::teMultiModal:
    case dfeConversao::tePrestDesacordo:
    case dfeConversao::teGTV:
    case dfeConversao::teComprEntrega:
    case dfeConversao::teCancComprEntrega:
    case dfeConversao::teCancPrestDesacordo: return schEventoCTe;
    default: return schErro;
  }
}

TSchemaCTe TZIRoCTe::IdentificaSchemaEvento(const std::string&) { return schErro; }

std::string TZIRoCTe::GerarNomeArqSchemaEvento(TSchemaCTe ASchemaEventoCTe, double VersaoServico) {
  // Version 0 means no version and gives no path. Otherwise the name is put together without
  // looking at the disk: version 4 ends in "_v4.00.xsd".
  if (VersaoServico == 0) return {};
  std::string pasta = Configuracoes().Arquivos().PathSchemas();
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  return pasta + SchemaCTeToStr(ASchemaEventoCTe) + "_v" + qv::text::NumeroFixo(VersaoServico, 2) + ".xsd";
}

std::string TZIRoCTe::GerarNomeArqSchemaModal(const std::string& AXML, double VersaoServico) {
  if (VersaoServico == 0) return {};
  std::string pasta = Configuracoes().Arquivos().PathSchemas();
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  const std::string arquivo = SchemaCTeToStr(IdentificaSchemaModal(AXML)) + "_v" + qv::text::NumeroFixo(VersaoServico, 2) + ".xsd";
  // The package names its files in lower case for some modals: the look-up ignores case.
  std::string achado;
  double v = 0;
  // The name goes in without its 4-character ".xsd" but with the version already in it, so v stays
  // 0. When nothing is found, the assembled path is returned and names the expected file.
  LocalizarArquivoSchema(arquivo.substr(0, arquivo.size() - 4), v, achado);
  return achado.empty() ? pasta + arquivo : achado;
}

std::string TZIRoCTe::GetURLQRCode(int CUF, dfeConversao::TpcnTipoAmbiente TipoAmbiente,
                                   dfeConversao::TpcnTipoEmissao TipoEmissao, const std::string& AChaveCTe,
                                   double Versao) {
  (void)Versao;
  std::string url = LerURLDeParams("CTe", dfeAuxiliar::CodigoParaUF(CUF), TipoAmbiente, "URL-QRCode", 0);
  if (url.find('?') == std::string::npos) url += '?';
  const std::string chave = qv::text::CaracteresChave(AChaveCTe);
  std::string parametros = "chCTe=" + chave + "&tpAmb=" + (TipoAmbiente == dfeConversao::taProducao ? "1" : "2");
  // Only these two contingency forms are signed. The certificate has to be loaded before CalcHash,
  // which signs the cleaned key alone, with SHA-1 and in base64.
  if (TipoEmissao == dfeConversao::teDPEC || TipoEmissao == dfeConversao::teFSDA) {
    SSL().CarregarCertificadoSeNecessario();
    parametros += "&sign=" + SSL().CalcHash(chave, ZIRoDFeUtil::dgstSHA1, dfe::TSSLHashOutput::outBase64, true);
  }
  return url + parametros;
}

}  // namespace cte
