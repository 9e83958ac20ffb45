#include "fiscal/services/nfse/AcoesNFSe.h"

#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "fiscal/services/nfse/NFSe.h"
#include "fiscal/services/nfse/NFSeXUtil.h"
#include "platform/text/Texto.h"

namespace qv::servicos {

namespace {

// The classic engine's calls are not wired to its driver yet: the user is told so instead of a
// send that would do nothing.
[[noreturn]] void SemMotorClassico() {
  throw qv::core::AppError("Atenção", "A NFS-e do município da empresa ainda não é emitida por este programa.");
}

bool Substituta(const TNFSe& n) { return n.GetCampo("TIPONFSE").TryInt64().value_or(0) == 1; }

}  // namespace

bool EmpresaNoMotorProvedor() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  const auto codigo = dao ? qv::text::SoDigitos(dao->CampoEmpresa("CODMUNICIPIO")) : std::string();
  return MotorDoMunicipio(codigo.empty() || codigo.size() > 9 ? 0 : std::stoi(codigo)) == MotorNFSe::Provedor;
}

void EnviaNFSe(TNFSe& nota) {
  if (!EmpresaNoMotorProvedor()) SemMotorClassico();
  TNFSeXUtil driver;
  if (!Substituta(nota)) driver.Enviar(nota);
  if (qv::text::Apara(nota.GetCampo("PROTOCOLO").IsEmptyOrNull() ? std::string() : nota.GetCampo("PROTOCOLO").AsString())
          .empty())
    driver.Consulta(nota, true);
}

void ConsultaNFSe(TNFSe& nota) {
  if (!EmpresaNoMotorProvedor()) SemMotorClassico();
  if (!Substituta(nota)) TNFSeXUtil().Consulta(nota, true);
}

bool CancelaNFSe(TNFSe& nota) {
  if (!EmpresaNoMotorProvedor()) SemMotorClassico();
  return TNFSeXUtil().Cancelar(nota);
}

void ExportaPDFNFSe(std::int64_t codigo) {
  if (!EmpresaNoMotorProvedor()) SemMotorClassico();
  TNFSeXUtil().ExportarPDF(codigo);
}

void ImprimeNFSe(std::int64_t codigo) {
  if (!EmpresaNoMotorProvedor()) SemMotorClassico();
  TNFSeXUtil().Imprimir(codigo);
}

void EnviaEmailNFSe(const TNFSe& nota) {
  if (!EmpresaNoMotorProvedor()) SemMotorClassico();
  TNFSeXUtil().EnviaEmail(nota);
}

std::string_view SubstituicaoIndisponivel() { return TNFSeXUtil::kSubstituicaoIndisponivel; }

}  // namespace qv::servicos
