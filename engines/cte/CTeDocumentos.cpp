// The component's answers its documents and its calls to the authority ask for: its CT-e settings, the
// outcomes a status code means, a layout's and a modal's schema files, the service's place, its version and
// the QR code's URL. They ask them and the component holds them, so these stand below both.
#include "engines/cte/MotorCTe.h"

#include "engines/cte/CTe.h"
#include "engines/cte/CTeWebServices.h"
#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/EventoCTe.h"
#include "engines/cte/RetEventoCTe.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/dfe/ContingencyKey.h"
#include "engines/core/dfe/DfeWebService.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSL.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"
#include <ostream>

namespace cte {

dfe::IDfeWebServicesDono& TMotorCTe::DonoWebServices() { return *FDono; }

// Gives the base component's settings their CT-e type. static_cast makes no check at run time, so
// this holds only while the base really keeps a TConfiguracoesCTe.
TConfiguracoesCTe& TMotorCTe::Configuracoes() { return static_cast<TConfiguracoesCTe&>(TMotorDFe::Configuracoes()); }

bool TMotorCTe::cStatProcessado(int AValue) { return dfe::CTeKind.Processed(AValue); }

bool TMotorCTe::cStatCancelado(int AValue) { return dfe::CTeKind.Cancelled(AValue); }

// Goes from layout to service to schema name, then looks for the file. A layout whose service has
// no schema name gives an empty text, and so does a look-up that leaves arquivo unset.
std::string TMotorCTe::GerarNomeArqSchema(TLayOutCTe ALayOut, double VersaoServico) {
  const std::string nome = NomeServicoToNomeSchema(LayOutToServico(ALayOut));
  if (nome.empty()) return {};
  std::string arquivo;
  LocalizarArquivoSchema(nome, VersaoServico, arquivo);
  return arquivo;
}

// Looks only inside infModal, so an equal tag elsewhere in the document cannot decide the modal.
// When the opening is missing, fim takes the same npos as ini and one test covers both failures.
TSchemaCTe TMotorCTe::IdentificaSchemaModal(const std::string& AXML) {
  const std::size_t ini = AXML.find("<infModal");
  const std::size_t fim = ini == std::string::npos ? ini : AXML.find("</infModal>", ini);
  if (fim == std::string::npos) return schErro;
  const std::string modal = AXML.substr(ini, fim - ini);
  // The closing > is part of the tags: without it, <rodo would also match <rodoOS>. A modal tag
  // that carries attributes is therefore not recognised.
  static constexpr std::pair<const char*, TSchemaCTe> kModais[] = {
      {"<rodo>", schcteModalRodoviario},  {"<rodoOS>", schcteModalRodoviarioOS}, {"<aereo>", schcteModalAereo},
      {"<aquav>", schcteModalAquaviario}, {"<duto>", schcteModalDutoviario},     {"<ferrov>", schcteModalFerroviario},
      {"<multimodal>", schcteMultiModal}};
  for (const auto& [tag, schema] : kModais)
    if (modal.find(tag) != std::string::npos) return schema;
  return schErro;
}

// Builds the path and does not look for the file. For version 4 the name ends in _v4.00.xsd;
// version 0 gives an empty text.
std::string TMotorCTe::GerarNomeArqSchemaEvento(TSchemaCTe ASchemaEventoCTe, double VersaoServico) {
  if (VersaoServico == 0) return {};
  std::string pasta = Configuracoes().Arquivos().PathSchemas();
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  return pasta + SchemaCTeToStr(ASchemaEventoCTe) + "_v" + qv::text::NumeroFixo(VersaoServico, 2) + ".xsd";
}

std::string TMotorCTe::GerarNomeArqSchemaModal(const std::string& AXML, double VersaoServico) {
  if (VersaoServico == 0) return {};
  std::string pasta = Configuracoes().Arquivos().PathSchemas();
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  const std::string arquivo =
      SchemaCTeToStr(IdentificaSchemaModal(AXML)) + "_v" + qv::text::NumeroFixo(VersaoServico, 2) + ".xsd";
  // The package names its files in lower case for some modals: the look-up ignores case.
  std::string achado;
  double v = 0;
  // The last four characters, .xsd, are cut for the look-up, and version 0 goes with the name
  // because it already carries _v and the number. When nothing is found the plain path is
  // returned, so the caller still gets a file name.
  LocalizarArquivoSchema(arquivo.substr(0, arquivo.size() - 4), v, achado);
  return achado.empty() ? pasta + arquivo : achado;
}

std::string TMotorCTe::GetURLQRCode(int CUF, dfeConversao::TpcnTipoAmbiente TipoAmbiente,
                                   dfeConversao::TpcnTipoEmissao TipoEmissao, const std::string& AChaveCTe,
                                   double Versao) {
  (void)Versao;
  // Paraná, Mato Grosso do Sul and Mato Grosso test their SVC-SP QR codes at the contingency's page.
  std::string local = dfeAuxiliar::CodigoParaUF(CUF);
  if (TipoAmbiente == dfeConversao::taHomologacao && TipoEmissao == dfeConversao::teSVCSP &&
      (CUF == 41 || CUF == 50 || CUF == 51))
    local = LocalDoServico();
  std::string url = LerURLDeParams("CTe", local, TipoAmbiente, "URL-QRCode", 0);
  if (url.find('?') == std::string::npos) url += '?';
  const std::string chave = qv::text::CaracteresChave(AChaveCTe);
  std::string parametros = "chCTe=" + chave + "&tpAmb=" + (TipoAmbiente == dfeConversao::taProducao ? "1" : "2");
  if (TipoEmissao == dfeConversao::teDPEC || TipoEmissao == dfeConversao::teFSDA) {
    // QR codes of these two emission types carry a signature of the key alone. The certificate has
    // to be loaded first, as CalcHash signs with it.
    SSL().CarregarCertificadoSeNecessario();
    parametros += "&sign=" + SSL().CalcHash(chave, DFeUtil::dgstSHA1, dfe::TSSLHashOutput::outBase64, true);
  }
  return url + parametros;
}

std::string TMotorCTe::LocalDoServico() {
  auto& ws = Configuracoes().WebServices();
  // Follows the emission form in the settings, not the TipoEmissao given to GetURLQRCode.
  switch (Configuracoes().Geral().FormaEmissao) {
    case dfeConversao::teSVCSP:
      return "SVC-SP";
    case dfeConversao::teSVCAN:
      return "SVC-AN";
    case dfeConversao::teSVCRS:
      return "SVC-RS";
    case dfeConversao::teDPEC: {
      const int uf = ws.UFCodigo();
      // Codes 26, 35, 50 and 51 are left out of the ranges below: 26, for example, falls between
      // 21-25 and 27-29. A code in neither list, such as 0, gives an empty place.
      if (uf == 26 || uf == 35 || uf == 50 || uf == 51) return "SVC-RS";
      if ((uf >= 11 && uf <= 17) || (uf >= 21 && uf <= 25) || (uf >= 27 && uf <= 29) || (uf >= 31 && uf <= 33) ||
          (uf >= 41 && uf <= 43) || uf == 52 || uf == 53)
        return "SVC-SP";
      return {};
    }
    default:
      return ws.UF();
  }
}

std::string TMotorCTe::LerVersaoDeParams(TLayOutCTe LayOutServico) {
  // Calls the overload that takes the model's name, state, environment and service, then fixes two
  // decimals, so version 4 becomes 4.00.
  const double v =
      LerVersaoDeParams(GetNomeModeloDFe(), Configuracoes().WebServices().UF(), Configuracoes().WebServices().Ambiente,
                        LayOutToServico(LayOutServico), VersaoCTeToDbl(Configuracoes().Geral().VersaoDF()));
  return qv::text::NumeroFixo(v, 2);
}

}  // namespace cte
