/*
 * Shared steps for the drivers that send fiscal documents: reading the offers made after a send,
 * showing a wait text, formatting answers, asking for a justification, and telling the insurer and
 * the accounting integration about a document. They are free functions that keep no state of their
 * own; what they share is the UI service, whose wait text Espera opens and PedeJustificativa
 * closes before it asks. CancelaAverbacao turns an insurer's failure into text and
 * EnviaContabilidade turns a failed hand-off into a log entry, so a caller can go on with a
 * document that is already registered.
 */
#include "fiscal/nfe/envio/DriverDFe.h"

#include <algorithm>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/integracao/Dominio.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/Configuracao.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeDateTime.h"
#include "fiscal/seguros/Seguradoras.h"
#include "fiscal/seguros/Seguro.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"

namespace qv::nfe::driver {

OpcoesEnvio OpcoesEnvioSimplificado(const std::string& configuracaoEnvio) {
  // The first character is dropped before the search, so "[0,1]" is searched as "0,1]" and gives
  // both offers, while a bare "0" leaves nothing and gives neither. The search is for single
  // digits, not for list items: "[10]" would also switch on both.
  const std::string resto = configuracaoEnvio.size() > 1 ? configuracaoEnvio.substr(1) : std::string();
  return {resto.find('0') != std::string::npos, resto.find('1') != std::string::npos};
}

Espera::Espera(const std::string& texto) { qv::ui::service().showWait(QString::fromStdString(texto), false); }
// Runs closeWait again even when Fecha was already called, so an early close needs no flag, but
// the wait text may be closed twice for one Espera.
Espera::~Espera() { Fecha(); }
void Espera::Fecha() { qv::ui::service().closeWait(); }

std::string Linhas(const std::vector<std::string>& linhas) {
  std::string r;
  for (const auto& s : linhas) r += s + "\n";
  return r;
}

// Zero stands for "no date" and gives an empty text instead of a formatted zero date.
std::string TextoDataHora(double d) { return d == 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", d); }

bool PedeJustificativa(const std::string& titulo, const std::string& aviso, std::string& justificativa) {
  auto& ui = qv::ui::service();
  for (;;) {
    // Inside the loop because each round opens a new box, and a wait text still up would stay over
    // it.
    ui.closeWait();
    QString texto;
    if (!ui.input(QString::fromStdString(titulo), QStringLiteral("Justificativa\n(Mínimo 15 caracteres)"), texto))
      return false;
    // Written on each round, before the length test: if the user leaves the box after a short
    // attempt, the caller's string holds that attempt, so only a true result makes it usable.
    justificativa = std::string(qv::text::Apara(texto.toStdString()));
    // Measured on the QString because the std::string is UTF-8: "ação" is 4 characters there but 6
    // bytes, and a byte count would accept accented texts that are too short.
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
    // Each insurer class has its own input fields, so the concrete type decides what is filled. A
    // type matched by no branch gets only the access key set below. exportaEvento is called only
    // in the branches that need a file, and inside the try, so a failed export also comes back as
    // text.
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
      // For "1=2;3=4" the first turn takes "1=2" and moves to position 4; the second finds no ';',
      // ends at the size 7 and takes "3=4", then position 8 stops the loop. The search goes on
      // after a match, so the last matching pair wins.
      for (std::size_t i = 0; i < pares.size();) {
        const auto fim = std::min(pares.find(';', i), pares.size());
        const std::string par = pares.substr(i, fim - i);
        const auto igual = par.find('=');
        // The left side is reduced to digits before comparing, which is why cnpjEmpresa must
        // arrive as digits only.
        if (igual != std::string::npos && qv::text::SoDigitos(par.substr(0, igual)) == d.cnpjEmpresa)
          g->CNPJ = qv::text::SoDigitos(par.substr(igual + 1));
        i = fim + 1;
      }
      g->NUMERO = d.numero;
    }
    seguro->chave = d.chave;
    // The fixed text is used only when the insurer refuses without a word; a refusal with an
    // answer returns that answer. A success without an answer returns an empty text, the same as
    // having no insurer.
    if (!seguro->Cancelar() && seguro->retorno.empty())
      return "Seguro: o cancelamento da averbação não foi confirmado pela seguradora.";
    return seguro->retorno;
  } catch (const qv::core::AppError& e) {
    return "Seguro: falha ao cancelar a averbação.\n" + e.Mensagem();
  } catch (const std::exception& e) {
    return std::string("Seguro: falha ao cancelar a averbação.\n") + e.what();
  }
}

bool EnviaContabilidade(int modulo, long long codigo, const std::string& xmlBase64EmLinhas) {
  try {
    // The result is the integration's own; an exception is logged and becomes false below, so the
    // caller can't tell a refusal from a failure except by the log.
    return qv::app::TDominio().EnviaDocumento(modulo, codigo, qv::app::TDominio::JuntaLinhas(xmlBase64EmLinhas));
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Integração contábil: ") + e.what(), qv::core::TGeral);
  }
  return false;
}

}  // namespace qv::nfe::driver
