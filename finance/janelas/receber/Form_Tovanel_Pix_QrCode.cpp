/*
 * Takes a Pix payment in a modal window and turns the provider's answer into a transfer record.
 * NovaOperacaoTovanelToJson checks the amount and the account, logs in and builds the request;
 * ExecutaOperacao obtains the QR code and runs the window; the window's timer polls through
 * ConsultaAprovada. An approved transaction is kept in aprovada_, the single piece of state by
 * which success leaves the window, and it is read after exec returns. No payment is reported as an
 * empty optional and then as an empty string, while a missing account is raised.
 */
#include "finance/janelas/receber/Form_Tovanel_Pix_QrCode.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/net/Sessao.h"
#include "platform/os/Versao.h"
#include "platform/text/JsonExterno.h"

namespace qv::finance {

namespace {

// One callback for the whole process, created on first use. While nobody has set it the function
// is empty and tests false, so ExecutaOperacao schedules nothing.
std::function<void(TForm_Tovanel_Pix_QrCode&)>& AoMostrar() {
  static std::function<void(TForm_Tovanel_Pix_QrCode&)> f;
  return f;
}

}  // namespace

void TForm_Tovanel_Pix_QrCode::SetAoMostrar(std::function<void(TForm_Tovanel_Pix_QrCode&)> f) {
  AoMostrar() = std::move(f);
}

TForm_Tovanel_Pix_QrCode::TForm_Tovanel_Pix_QrCode(TTovanelServicePix& servico, TTovanelServicePix::QrCode qr,
                                                   QWidget* parent)
    : QDialog(parent), servico_(servico), qr_(std::move(qr)) {
  setObjectName(QStringLiteral("Form_Tovanel_Pix_QrCode"));
  setWindowTitle(QStringLiteral("Pix QrCode"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* instrucao = new QLabel(QStringLiteral("Escaneie o QR-Code abaixo para realizar o pagamento"), this);
  instrucao->setAlignment(Qt::AlignCenter);
  layout->addWidget(instrucao);
  imgQrCode_ = new QLabel(this);
  imgQrCode_->setObjectName(QStringLiteral("imgQrCode"));
  imgQrCode_->setAlignment(Qt::AlignCenter);
  imgQrCode_->setMinimumSize(280, 280);
  QPixmap figura;
  // The provider sends the picture as base64 text of a PNG. If it does not decode, the label stays
  // blank and the window still works, since Ctrl+C copies the separate payload.
  figura.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(qr_.pagamentoQrCode)), "PNG");
  if (!figura.isNull())
    imgQrCode_->setPixmap(figura.scaled(280, 280, Qt::KeepAspectRatio, Qt::FastTransformation));
  layout->addWidget(imgQrCode_, 1);
  lblStatus_ = new QLabel(QStringLiteral("Aguardando pagamento, para copiar (Ctrl+C)."), this);
  lblStatus_->setObjectName(QStringLiteral("lblStatus"));
  lblStatus_->setAlignment(Qt::AlignCenter);
  layout->addWidget(lblStatus_);
  tmrStatusPagamento_ = new QTimer(this);
  tmrStatusPagamento_->setObjectName(QStringLiteral("tmrStatusPagamento"));
  tmrStatusPagamento_->setInterval(1000);
  connect(tmrStatusPagamento_, &QTimer::timeout, this, [this] { Consulta(); });
  // The first query comes one second after this, once exec is running the event loop that delivers
  // the timeout.
  tmrStatusPagamento_->start();
}

// Gives three outcomes: true when approved; false with an empty erro while the payment is pending;
// false with a text when the query failed. aprovada_ is filled in the first case alone.
bool TForm_Tovanel_Pix_QrCode::ConsultaAprovada(std::string& erro) {
  try {
    auto t = servico_.ConsultarTransacao(qr_.idTransacao);
    if (!t.Aprovada()) return false;
    aprovada_ = std::move(t);
    return true;
  } catch (const qv::core::AppError& e) {
    erro = e.Mensagem();
  } catch (const std::exception& e) {
    erro = e.what();
  }
  return false;
}

// The timer is off while the provider is asked, so queries never overlap. A failed query is told in
// the status line and the polling goes on: a moment without network is no reason to stop the payer,
// and only the user gives the payment up.
void TForm_Tovanel_Pix_QrCode::Consulta() {
  // The interval runs from the end of one query to the start of the next: an answer that takes 0.4
  // seconds puts the starts 1.4 seconds apart. After an approval the timer stays stopped.
  tmrStatusPagamento_->stop();
  std::string erro;
  if (ConsultaAprovada(erro)) {
    lblStatus_->setText(QStringLiteral("Pagamento concluído!"));
    accept();
    return;
  }
  lblStatus_->setText(erro.empty() ? QStringLiteral("Aguardando pagamento, para copiar (Ctrl+C).")
                                   : QStringLiteral("Sem resposta do provedor Pix, consultando novamente... (") +
                                         QString::fromStdString(erro) + QStringLiteral(")"));
  tmrStatusPagamento_->start();
}

// Closed by the user (Esc or the border): a payment approved since the last query is still the
// receipt's, so the provider is asked once more before the payment is given up.
void TForm_Tovanel_Pix_QrCode::reject() {
  // The timer stops first so that no poll starts during the last query. A transaction already held
  // in aprovada_ is not asked for again.
  tmrStatusPagamento_->stop();
  std::string erro;
  if (!aprovada_ && ConsultaAprovada(erro)) {
    lblStatus_->setText(QStringLiteral("Pagamento concluído!"));
    // Ends as accepted although the user was closing, because ExecutaOperacao returns the transfer
    // on that result alone.
    accept();
    return;
  }
  QDialog::reject();
}

void TForm_Tovanel_Pix_QrCode::keyPressEvent(QKeyEvent* e) {
  // The modifiers must be exactly Ctrl: Ctrl+Shift+C fails the comparison and goes on to the base
  // class.
  if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_C) {
    QApplication::clipboard()->setText(QString::fromStdString(qr_.pagamento));
    return;
  }
  if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_P) return;  // no printout of the QR
  QDialog::keyPressEvent(e);  // Esc rejects
}

std::optional<TTransferenciaBancariaTovanel> TForm_Tovanel_Pix_QrCode::ExecutaOperacao(TTovanelServicePix& servico,
                                                                                       const std::string& informacao,
                                                                                       std::int64_t contaRecebimento) {
  TTovanelServicePix::QrCode qr;
  {
    const qv::core::gui::EsperaAberta espera("Gerando QrCode, Aguarde...");
    qr = servico.GerarQrCode(informacao);
  }
  // Without a picture to scan no window opens, and the caller gets the same empty result as when
  // the user gives up.
  if (!qr.sucesso || qr.pagamentoQrCode.empty()) return std::nullopt;
  // The reference is read back from the request that was sent. The object test comes first because
  // value raises on other JSON kinds; a request without the key gives an empty reference.
  const auto pedido = qv::text::JsonExternoOuDescartado<nlohmann::json>(informacao);
  qr.referencia = pedido.is_object() ? pedido.value("referenciaExterna", std::string()) : std::string();
  TForm_Tovanel_Pix_QrCode janela(servico, qr, QApplication::activeWindow());
  // A zero-delay shot fires once exec processes events, when the window is already up. Using the
  // window as context drops the call if it is gone by then.
  if (AoMostrar()) QTimer::singleShot(0, &janela, [&janela] { AoMostrar()(janela); });
  if (janela.exec() != QDialog::Accepted || !janela.aprovada_) return std::nullopt;
  const auto& t = *janela.aprovada_;
  TTransferenciaBancariaTovanel r;
  r.Transacao = qr.referencia;
  r.Autorizacao = qr.idTransacao;
  r.ValorLiquido = t.valorliquido;
  r.Instituicao = t.instituicao;
  r.Conta = t.conta;
  r.Valor = t.valorbruto;
  r.Agencia = t.agencia;
  r.DocumentoPagador = t.documentoMascarado;
  r.NomePagador = t.nomePagador;
  r.Status = t.status;
  r.Data = t.dataHora;
  r.InformacoesGerador = t.informacoesGerador;
  r.Cancelada = t.Cancelada();
  r.Msg = t.msg;
  r.Taxa = t.taxa;
  r.ContaId = contaRecebimento;
  return r;
}

std::string InformacoesGeradorTovanel(const std::string& maquina) {
  qv::core::TClasseBase usuario("TUsuario");
  // If the user record cannot be read, the names go out empty and the employee as 0, while the
  // user and workstation ids still come from the session.
  const bool lido = usuario.Read(std::to_string(qv::core::UsuarioLogado()));
  const auto texto = [&](const char* campo) { return lido ? usuario.GetCampo(campo).AsString() : std::string(); };
  const nlohmann::ordered_json gerador = {
      {"id_usuario", qv::core::UsuarioLogado()},
      {"ds_usuario", texto("NOME")},
      {"id_funcionario", lido ? usuario.GetCampo("CODFUNCIONARIO").TryInt64().value_or(0) : 0},
      {"ds_funcionario", texto("NOMEFUNCIONARIO")},
      {"id_maquina", qv::core::MaquinaLogada()},
      {"ds_maquina", maquina},
      {"versao", qv::os::Versao::Programa()}};
  return gerador.dump();
}

std::string NovaOperacaoTovanelToJson(qv::data::Currency valor) {
  // A zero or negative amount returns before any configuration is read or the provider contacted.
  if (valor <= 0) return {};
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
  // The account is checked before the login and the charge, so money is never requested without an
  // account to register it in.
  const std::int64_t conta = cfg.Tovanel().ContaRecebimento();
  if (conta < 1)
    throw qv::core::AppError("Conta de recebimento Pix não encontrada! Configure a conta de recebimento");
  TTovanelServicePix servico(TTovanelServicePix::DaEmpresa());
  const auto login = servico.LoginEmpresa();
  TTovanelInformacao informacao(login, cfg.Tovanel());
  informacao.SetValor(valor);
  // Each operation gets its own identifier; ExecutaOperacao later copies it into the transfer's
  // Transacao.
  informacao.referenciaExterna = qv::core::API::GeraUUID();
  informacao.informacoesGerador = InformacoesGeradorTovanel(login.pdv());
  informacao.mensagemPagador = "Quorvane";
  const auto t = TForm_Tovanel_Pix_QrCode::ExecutaOperacao(servico, informacao.ToJsonString(), conta);
  return t ? t->ToJson() : std::string();
}

}  // namespace qv::finance
