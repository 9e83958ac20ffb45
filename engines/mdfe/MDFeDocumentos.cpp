// The component's answers its documents and its calls to the authority ask for: its MDF-e settings, its
// status, the schema files of a document, a modal and an event, the outcomes a status code means and the QR
// code's URL. They ask them and the component holds them, so these stand below both.
#include "engines/mdfe/MotorMDFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/MDFeException.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

namespace mdfe {

namespace detail_zirimdfe {

std::string Entre(const std::string& texto, std::string_view abre, std::string_view fecha) {
  const std::size_t i = texto.find(abre);
  if (i == std::string::npos) return {};
  const std::size_t f = texto.find(fecha, i + abre.size());
  if (f == std::string::npos) return {};
  return std::string(qv::text::Apara(std::string_view(texto).substr(i + abre.size(), f - i - abre.size())));
}

}  // namespace detail_zirimdfe

TConfiguracoesMDFe& TMotorMDFe::Configuracoes() { return static_cast<TConfiguracoesMDFe&>(TMotorDFe::Configuracoes()); }

void TMotorMDFe::SetStatus(TStatusMotorMDFe s) {
  if (s == FStatus) return;
  FStatus = s;
  if (OnStatusChange) OnStatusChange(*this);
}

std::string TMotorMDFe::GerarNomeArqSchema(TLayOutMDFe ALayOut, double VersaoServico) {
  const std::string nome = NomeServicoToNomeSchema(LayOutToServico(ALayOut));
  if (nome.empty() || LayOutToSchema(ALayOut) == schErro) return {};
  std::string arquivo;
  LocalizarArquivoSchema(nome, VersaoServico, arquivo);
  return arquivo;
}

std::string TMotorMDFe::GerarNomeArqSchemaModal(const std::string& AXML, double VersaoServico) {
  if (VersaoServico == 0) return {};
  const std::string nome = SchemaMDFeToStr(IdentificaSchemaModal(AXML));
  // Published file names differ from the stems in letter case: the folder's own name is used.
  std::string arquivo;
  double versao = VersaoServico;
  LocalizarArquivoSchema(nome, versao, arquivo);
  if (!arquivo.empty()) return arquivo;
  std::string pasta = Configuracoes().Arquivos().PathSchemas();
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  return pasta + nome + "_v" + qv::text::NumeroFixo(VersaoServico, 2) + ".xsd";
}

TSchemaMDFe TMotorMDFe::IdentificaSchema(const std::string& AXML) {
  const bool inf = AXML.find("<infMDFe") != std::string::npos;
  if (inf || AXML.find("<infEvento") == std::string::npos) return schMDFe;
  bool ok = false;
  switch (StrToTpEventoMDFe(ok, detail_zirimdfe::Entre(AXML, "<tpEvento>", "</tpEvento>"))) {
    case dfeConversao::teCancelamento:
      return schevCancMDFe;
    case dfeConversao::teEncerramento:
      return schevEncMDFe;
    // Each event is checked against its own detail schema, not the driver's for all of them.
    case dfeConversao::teInclusaoDFe:
      return schevInclusaoDFeMDFe;
    case dfeConversao::tePagamentoOperacao:
      return schevPagtoOperMDFe;
    case dfeConversao::teConfirmaServMDFe:
      return schevConfirmaServMDFe;
    case dfeConversao::teAlteracaoPagtoServMDFe:
      return schevAlteracaoPagtoServMDFe;
    default:
      return schevIncCondutorMDFe;
  }
}

TSchemaMDFe TMotorMDFe::IdentificaSchemaModal(const std::string& AXML) {
  const std::string modal = detail_zirimdfe::Entre(AXML, "<infModal", "</infModal>");
  if (modal.find("<rodo>") != std::string::npos) return schmdfeModalRodoviario;
  if (modal.find("<aereo>") != std::string::npos) return schmdfeModalAereo;
  if (modal.find("<aquav>") != std::string::npos) return schmdfeModalAquaviario;
  if (modal.find("<ferrov>") != std::string::npos) return schmdfeModalFerroviario;
  return schErro;
}

std::string TMotorMDFe::GetURLQRCode(int CUF, dfeConversao::TpcnTipoAmbiente TipoAmbiente,
                                    dfeConversao::TpcnTipoEmissao TipoEmissao, const std::string& AChaveMDFe,
                                    double /*Versao*/) {
  std::string url = LerURLDeParams(GetNomeModeloDFe(), dfeAuxiliar::CodigoParaUF(CUF), TipoAmbiente, "URL-QRCode", 0);
  if (url.find('?') == std::string::npos) url += '?';
  const std::string chave = qv::text::CaracteresChave(AChaveMDFe);
  url += "chMDFe=" + chave + "&tpAmb=" + dfeConversao::TpAmbToStr(TipoAmbiente);
  if (TipoEmissao == dfeConversao::teContingencia) {
    SSL().CarregarCertificadoSeNecessario();
    url += "&sign=" + SSL().CalcHash(chave, DFeUtil::dgstSHA1, TSSLHashOutput::outBase64, true);
  }
  return url;
}

bool TMotorMDFe::cStatProcessado(int AValue) const { return dfe::MDFeKind.Processed(AValue); }

bool TMotorMDFe::cStatCancelado(int AValue) const { return dfe::MDFeKind.Cancelled(AValue); }

}  // namespace mdfe
