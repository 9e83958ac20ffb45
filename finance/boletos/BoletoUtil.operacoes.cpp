// The driver's operations on stored slips: the engine's titles are rebuilt from the slip records,
// never from the receivable titles.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "bankslips/Banco.h"
#include "bankslips/Enumeracoes.h"
#include "bankslips/Titulo.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/EstadoBoletoUtil.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/UiService.h"

namespace qv::finance::boletos {

using qv::core::API;
using qv::core::TClasseBase;
using qv::data::Date;

namespace {

// "ddmmyyhhnnss" of now.
std::string CarimboArquivo() {
  const auto agora = qv::data::DateTime::Agora();
  std::string hora = agora.ToString().substr(11);  // "hh:nn:ss"
  hora.erase(std::remove(hora.begin(), hora.end(), ':'), hora.end());
  return agora.GetDate().Formata("ddmmyy") + hora;
}

}  // namespace

void TBoletoUtil::Execute(TOperacao pOperacao, std::string_view pCnab, std::string_view pRemessa,
                          qv::core::TListaObjetos& pListaBoleto, int pLayOut) {
  if (!e_) e_ = std::make_unique<Estado>();
  // Each call carries only its own slips: a driver serving several accounts of one bank would
  // otherwise put the earlier accounts' slips in the later files.
  e_->motor.ListadeBoletos().clear();
  // A driver made without an account has not made its folders yet.
  CriaDiretorios();
  e_->motor.DirArqRemessa = (qv::os::InstallRoot::Boleto() / "Remessa").string() + "/";
  e_->motor.LayoutRemessa =
      pCnab == "240" ? qv::boleto::TLayoutRemessa::c240 : qv::boleto::TLayoutRemessa::c400;
  ConfiguraRelatorio(pLayOut);
  switch (pOperacao) {
    case TOperacao::ToImpressao:
      ConfiguraBancoBoleto(pListaBoleto);
      ConfiguraCedenteBoleto(pListaBoleto);
      ToImpressao(pListaBoleto);
      return;
    case TOperacao::ToSalvarPDF:
      ConfiguraBancoBoleto(pListaBoleto);
      ConfiguraCedenteBoleto(pListaBoleto);
      ToSalvarPDF(pListaBoleto);
      return;
    case TOperacao::ToRemessa:
      ConfiguraBancoBoleto(pListaBoleto);
      ConfiguraCedenteBoleto(pListaBoleto);
      ToRemessa(pCnab, pRemessa, pListaBoleto);
      return;
    case TOperacao::ToEmail: {
      qv::ui::EsperaAberta espera("Aguarde, Enviando email(s) ...");
      ConfiguraBancoBoleto(pListaBoleto);
      ConfiguraCedenteBoleto(pListaBoleto);
      EnviaEmail(pListaBoleto);
      qv::ui::service().message(qv::ui::MessageKind::Information, QStringLiteral("Email(s) enviado(s) com sucesso!"));
      return;
    }
    case TOperacao::ToRetorno:
      Execute(TOperacao::ToRetorno);
      return;
    default:
      throw qv::core::AppError("Esta operação com boletos não está disponível nesta instalação.");
  }
}

namespace {
TBoletoUtil::SeletorPasta& Pasta() {
  static TBoletoUtil::SeletorPasta f;
  return f;
}
}  // namespace

void TBoletoUtil::SetSeletorPasta(SeletorPasta f) { Pasta() = std::move(f); }

void TBoletoUtil::ToSalvarPDF(qv::core::TListaObjetos& pListaBoleto) {
  if (!Pasta()) throw qv::core::AppError("A escolha da pasta não está disponível nesta instalação.");
  // A wait screen left over the folder question would hide it: the user would see nothing asked.
  qv::ui::service().closeWait();
  const std::string pasta = Pasta()((qv::os::InstallRoot::Boleto() / "PDF").string() + "/");
  if (pasta.empty()) return;
  qv::ui::EsperaAberta espera("Aguarde, Salvando PDF ...");
  OrdenaListaPorCnpj(pListaBoleto);
  auto& fc = e_->impressao;
  std::vector<std::pair<std::string, std::string>> usados;
  auto grava = [&] {
    fc.MargemEsquerda = fc.MargemSuperior = 1;
    e_->motor.GerarPDF();
    e_->motor.ListadeBoletos().clear();
  };
  std::string pagador;
  for (const auto& b : pListaBoleto) {
    const std::string documento = b->GetCampo("CNPJCPF").AsString();
    if (!pagador.empty() && pagador != documento) grava();
    if (pagador != documento) {
      const auto nome = NomeArquivoPagador(b->GetCampo("NOMESACADO").AsString(), documento, usados);
      fc.SetNomeArquivo((std::filesystem::path(pasta) / (nome + ".PDF")).string());
    }
    PreencheTituloBoleto(*b);
    pagador = documento;
  }
  if (!e_->motor.ListadeBoletos().empty()) grava();
  qv::ui::service().closeWait();
  qv::ui::service().message(qv::ui::MessageKind::Information,
                            QStringLiteral("Boleto(s) salvo(s) em PDF, um arquivo por sacado, na pasta:\n") +
                                QString::fromStdString(pasta));
}

std::string TBoletoUtil::GetNomeArquivoRemessa(qv::boleto::TTipoCobranca pBanco, std::string_view pRemessa) {
  qv::boleto::TMotorBoleto motor;
  motor.Banco().SetTipoCobranca(pBanco);
  const auto numero = Inteiro(qv::core::Variant(std::string(pRemessa)));
  return motor.Banco().NomeArquivoRemessaNumerado(static_cast<int>(numero.value_or(0)));
}

void TBoletoUtil::ToRemessa(std::string_view pCnab, std::string_view pRemessa, qv::core::TListaObjetos& pListaBoleto) {
  // Only a number the program computed reaches the statements.
  const auto numero = Inteiro(qv::core::Variant(std::string(pRemessa)));
  if (!numero || *numero < 1) throw qv::core::AppError("Número de remessa inválido: " + std::string(pRemessa) + ".");
  const std::string remessa = std::to_string(*numero);
  const auto& primeiro = *pListaBoleto.front();
  auto texto = [&](const char* campo) { return qv::core::SqlTexto(primeiro.GetCampo(campo).AsString()); };
  std::string codigos;
  for (const auto& b : pListaBoleto)
    codigos += (codigos.empty() ? "" : ", ") + std::to_string(Int(b->GetCampo("CODIGO")));
  auto& gw = qv::core::GatewaySQL();
  std::string arquivo;
  const auto marca = [&] {
    // Another workstation that wrote this account's remittance of this number meanwhile fails the batch.
    gw.Executa("SELECT financeiro.exige_remessa_nova(" + texto("COMPENSACAO") + ", " + texto("AGENCIA") + ", " +
                   texto("DIGITOAGENCIA") + ", " + texto("CONTA") + ", " + texto("DIGITOCONTA") + ", " +
                   qv::core::SqlTexto(pCnab) + ", " + remessa + ")",
               "TBoleto");
    for (const auto& b : pListaBoleto) {
      PreencheTituloBoleto(*b);
      b->SetCampo("REMESSA", remessa);
      b->SetCampo("INCLUSOEMREMESSA", "S");
    }
    gw.Executa("UPDATE financeiro.boleto SET bol_ds_remassa = '" + remessa +
                   "', bol_fl_incluso_remessa = 'S' WHERE bol_cd_boleto IN (" + codigos + ")",
               "TBoleto");
    e_->motor.NomeArqRemessa = GetNomeArquivoRemessa(e_->motor.Banco().TipoCobranca(), remessa);
    arquivo = e_->motor.GerarRemessa(static_cast<int>(*numero));
  };
  try {
    // The marks go with the file or not at all: a file whose marks were refused is not left for
    // the bank.
    qv::core::EmLote("TBoleto", marca, qv::core::AppError("A remessa não foi gravada."));
  } catch (...) {
    if (!arquivo.empty()) {
      std::error_code erro;
      std::filesystem::remove(arquivo, erro);
    }
    throw;
  }
  // The file goes to the bank by hand: the user is told it was written and where, which the run
  // never said.
  qv::ui::service().closeWait();
  qv::ui::service().message(qv::ui::MessageKind::Information,
                            QStringLiteral("Remessa nº %1 gravada com %2 boleto(s) no arquivo:\n%3")
                                .arg(QString::fromStdString(remessa))
                                .arg(pListaBoleto.size())
                                .arg(QString::fromStdString(arquivo)));
}

void TBoletoUtil::ToImpressao(qv::core::TListaObjetos& pListaBoleto) {
  OrdenaListaPorCnpj(pListaBoleto);
  for (const auto& boleto : pListaBoleto) {
    PreencheTituloBoleto(*boleto);
    // Counted before printing: a failing printout does not undo the count.
    TBoleto::SomaImpressao(Int(boleto->GetCampo("CODIGO")));
  }
  auto& fc = e_->impressao;
  // The layouts draw the slip 5 mm in from the sheet's left edge and 200 mm wide: a left margin on
  // top of that ran it to the right edge of an A4 sheet, where a printer cuts its values column.
  fc.MargemSuperior = fc.MargemInferior = 5;
  fc.MargemEsquerda = fc.MargemDireita = 0;
  fc.SetNomeArquivo((qv::os::InstallRoot::Boleto() / "PDF" /
                     ("Boleto" + CarimboArquivo() + ".PDF"))
                        .string());
  e_->motor.GerarPDF();
  e_->motor.Imprimir();
}

}  // namespace qv::finance::boletos
