#include "fiscal/nfe/envio/DriverDFe.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sstream>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/integracao/Dominio.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/net/Configuracao.h"
#include "core/net/Sessao.h"
#include "fiscal/engine/ssl/DFeSSL.h"
#include "fiscal/seguros/Seguradoras.h"
#include "fiscal/seguros/Seguro.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"

namespace qv::nfe::driver {

OpcoesEnvio OpcoesEnvioSimplificado(const std::string& configuracaoEnvio) {
  const std::string resto = configuracaoEnvio.size() > 1 ? configuracaoEnvio.substr(1) : std::string();
  return {resto.find('0') != std::string::npos, resto.find('1') != std::string::npos};
}

void VerificaCertificado(dfe::TDFeSSL& ssl) {
  try {
    ssl.CarregarCertificado();
    const auto venc = ssl.CertDataVenc();
    if (venc == std::chrono::system_clock::time_point{}) return;
    const std::time_t tt = std::chrono::system_clock::to_time_t(venc);
    std::tm tm{};
    localtime_r(&tt, &tm);
    const qv::data::Date data(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    AtualizaVencimentoCertificado(data);
    const auto agora = std::chrono::system_clock::now();
    if (venc > agora && venc < agora + std::chrono::hours(720))
      qv::ui::service().message(qv::ui::MessageKind::Information,
                                QString::fromStdString("Certificado válido até " + data.ToString()));
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Certificado não verificado: ") + e.what(), qv::core::TGeral);
  }
}

void AtualizaVencimentoCertificado(const qv::data::Date& data) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
  const std::string vencimento = data.ToString();
  if (cfg.Certificado().vencimento() == vencimento) return;
  cfg.Certificado().Setvencimento(vencimento);
  cfg.MontaJsonSecao("CERTIFICADO");
  cfg.Salva();
}

bool PedeJustificativa(const std::string& titulo, const std::string& aviso, std::string& justificativa) {
  auto& ui = qv::ui::service();
  for (;;) {
    ui.closeWait();
    QString texto;
    if (!ui.input(QString::fromStdString(titulo), QStringLiteral("Justificativa\n(Mínimo 15 caracteres)"), texto))
      return false;
    justificativa = std::string(qv::text::Apara(texto.toStdString()));
    if (QString::fromStdString(justificativa).size() >= 15) return true;
    ui.message(qv::ui::MessageKind::Warning, QString::fromStdString(aviso));
  }
}

std::string CancelaAverbacao(const DocumentoAverbado& d) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocMDFE);
  const auto& mdfe = cfg.MDFe();
  auto seguro = qv::seguros::CriaSeguro(mdfe.codigoseguradora());
  if (!seguro) return {};
  try {
    if (auto* p = dynamic_cast<qv::seguros::TSeguroPortoSeguro*>(seguro.get())) {
      p->usuario = mdfe.loginseguro();
      p->senha = mdfe.senhaseguro();
      p->filename = d.exportaEvento();
    } else if (auto* a = dynamic_cast<qv::seguros::TSeguroATM*>(seguro.get())) {
      a->usuario = mdfe.loginseguro();
      a->senha = mdfe.senhaseguro();
      a->codigoatm = mdfe.codigoatm();
      a->TipoDocumento = d.tipo;
      a->XML = d.xmlEvento;
    } else if (auto* f = dynamic_cast<qv::seguros::TSeguroFairFax*>(seguro.get())) {
      f->usuario = mdfe.loginseguro();
      f->filename = d.exportaEvento();
      f->Xml = qv::core::API::StrStringToEscaped(d.xmlEvento);
      f->TipoDocumento = d.tipo;
      f->cnpjEmpresa = d.cnpjEmpresa;
    } else if (auto* g = dynamic_cast<qv::seguros::TSeguroSenig*>(seguro.get())) {
      g->XML = d.xmlEvento;
      g->CNPJ = d.cnpjEmpresa;
      // Senig may know the company by another CNPJ: "cnpj=substituto;..." in the settings.
      const std::string pares = qv::core::ConfiguracaoRedeAtual().seguroSenigCnpjSubstituto;
      for (std::size_t i = 0; i < pares.size();) {
        const auto fim = std::min(pares.find(';', i), pares.size());
        const std::string par = pares.substr(i, fim - i);
        const auto igual = par.find('=');
        if (igual != std::string::npos && qv::text::SoDigitos(par.substr(0, igual)) == d.cnpjEmpresa)
          g->CNPJ = qv::text::SoDigitos(par.substr(igual + 1));
        i = fim + 1;
      }
      g->NUMERO = d.numero;
    }
    seguro->chave = d.chave;
    if (!seguro->Cancelar() && seguro->retorno.empty())
      return "Seguro: o cancelamento da averbação não foi confirmado pela seguradora.";
    return seguro->retorno;
  } catch (const qv::core::AppError& e) {
    return "Seguro: falha ao cancelar a averbação.\n" + e.Mensagem();
  } catch (const std::exception& e) {
    return std::string("Seguro: falha ao cancelar a averbação.\n") + e.what();
  }
}

bool UsaContabilidade() {
  auto* s = qv::core::Sessao();
  if (!s) return false;
  qv::core::TClasseBase contador("TContador");
  contador.SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::data::Variant(s->IDEmpresa()), {}, true);
  try {
    if (!contador.Read()) return false;
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Contador não lido: ") + e.what(), qv::core::TGeral);
    return false;
  }
  return contador.GetCampo("USADOMINIO").AsString() == "S";
}

void EnviaContabilidade(int modulo, int codigo, const std::string& xmlBase64EmLinhas) {
  std::istringstream in(xmlBase64EmLinhas);
  std::string linha, texto;
  while (std::getline(in, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.empty()) continue;
    texto += (texto.empty() ? "" : ",") + linha;
  }
  try {
    qv::app::TDominio().EnviaDocumento(modulo, codigo, texto);
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Integração contábil: ") + e.what(), qv::core::TGeral);
  }
}

}  // namespace qv::nfe::driver
