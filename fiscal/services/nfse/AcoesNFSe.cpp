#include "fiscal/services/nfse/AcoesNFSe.h"

#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "fiscal/services/nfse/NFSe.h"
#include "fiscal/services/nfse/NFSeUtil.h"
#include "fiscal/services/nfse/NFSeXUtil.h"
#include "platform/text/Texto.h"

namespace qv::servicos {

namespace {

bool Substituta(const TNFSe& n) { return n.GetCampo("TIPONFSE").TryInt64().value_or(0) == 1; }

}  // namespace

bool EmpresaNoMotorProvedor() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  const auto codigo = dao ? qv::text::SoDigitos(dao->CampoEmpresa("CODMUNICIPIO")) : std::string();
  return MotorDoMunicipio(codigo.empty() || codigo.size() > 9 ? 0 : std::stoi(codigo)) == MotorNFSe::Provedor;
}

void EnviaNFSe(TNFSe& nota) {
  if (!EmpresaNoMotorProvedor()) {
    TNFSeUtil driver;
    if (Substituta(nota)) driver.Substituir(nota);
    else driver.Enviar(nota);
    return;
  }
  TNFSeXUtil driver;
  if (!Substituta(nota)) driver.Enviar(nota);
  if (qv::text::Apara(nota.GetCampo("PROTOCOLO").IsEmptyOrNull() ? std::string() : nota.GetCampo("PROTOCOLO").AsString())
          .empty())
    driver.Consulta(nota, true);
}

void ConsultaNFSe(TNFSe& nota) {
  if (!EmpresaNoMotorProvedor()) {
    if (Substituta(nota)) TNFSeUtil().ConsultaSubstituicao(nota);
    else TNFSeUtil().Consulta(nota, true);
  } else if (!Substituta(nota)) {
    TNFSeXUtil().Consulta(nota, true);
  }
}

bool CancelaNFSe(TNFSe& nota) {
  return EmpresaNoMotorProvedor() ? TNFSeXUtil().Cancelar(nota) : TNFSeUtil().Cancelar(nota);
}

void ExportaPDFNFSe(std::int64_t codigo) {
  if (EmpresaNoMotorProvedor()) TNFSeXUtil().ExportarPDF(codigo);
  else TNFSeUtil().ExportarPDF(codigo);
}

void ImprimeNFSe(std::int64_t codigo) {
  if (EmpresaNoMotorProvedor()) TNFSeXUtil().Imprimir(codigo);
  else TNFSeUtil().Imprimir(codigo);
}

void EnviaEmailNFSe(const TNFSe& nota) {
  if (EmpresaNoMotorProvedor()) TNFSeXUtil().EnviaEmail(nota);
  else TNFSeUtil().EnviaEmail(nota);
}

std::string_view SubstituicaoIndisponivel() { return TNFSeXUtil::kSubstituicaoIndisponivel; }

}  // namespace qv::servicos
