#include "app/abertura/ThreadAbertura.h"

#include <filesystem>
#include <system_error>

#include "app/abertura/CacheAuxiliares.h"
#include "app/abertura/Progresso.h"
#include "app/abertura/ServidorAplicacao.h"
#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/base/Log.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/UiService.h"

namespace qv::app {

TThreadAbertura::TThreadAbertura(IProgressoAbertura& pProgressBar, TSistema* sessao, Ganchos ganchos)
    : FProgressBar(pProgressBar), sessao_(sessao), ganchos_(std::move(ganchos)) {}

TThreadAbertura::~TThreadAbertura() { WaitFor(); }

void TThreadAbertura::Progresso(int avanco, const std::string& texto) {
  NaThreadGui([&] {
    if (avanco != 0) FProgressBar.SetPosicao(FProgressBar.Posicao() + avanco);
    if (!texto.empty()) FProgressBar.SetTexto(texto);
    FProgressBar.Repinta();
  });
}

void TThreadAbertura::MostraErro(const std::string& texto) {
  NaThreadGui([&] { qv::ui::service().message(qv::ui::MessageKind::Error, QString::fromStdString(texto)); });
}

bool TThreadAbertura::VerificaServidores() {
  qv::core::TDAOConexao* dao = qv::core::TDAOConexao::Instancia();
  if (dao && qv::app::VerificaServidores(*dao)) return true;
  SetMsgErro("Servidor Inoperante");
  FErro = true;
  return false;
}

bool TThreadAbertura::VerificaStatusServidor() {
  try {
    TControleServidor controle;
    return controle.verifica_status();
  } catch (const std::exception&) {
    return false;
  }
}

void TThreadAbertura::Consulta() {
  NaThreadGui([&] { FProgressBar.Repinta(); });
  std::error_code ec;
  std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares() / "Backup", ec);

  Progresso(6, "Verificando versão do executável");
  if (ganchos_.versao.baixa || !qv::core::ConfiguracaoRedeAtual().s3Endpoint.empty()) {
    TAtualizacaoVersao::Ganchos g = ganchos_.versao;
    g.texto = [this](const std::string& t) { Progresso(0, t); };
    g.erro = [this](const std::string& t) { MostraErro(t); };
    TAtualizacaoVersao versao(std::move(g));
    const bool atualizou = versao.Verifica_Versao_Disponivel(sessao_ ? sessao_->VersaoEXE() : std::string());
    if (sessao_) {
      sessao_->SetAtualizacaoBetaDisponivel(versao.AtualizacaoBetaDisponivel());
      sessao_->SetVersaoEXEDisponivel(versao.VersaoEXEDisponivel());
    }
    if (atualizou) {
      FAtualizou = true;
      return;
    }
  } else {
    // No cloud storage configured: this installation gets its updates another way.
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           "Verificação de versão ignorada: armazenamento de instaladores não configurado");
  }

  Progresso(6, "Verificando Servidores");
  if (VerificaServidores()) {
    Progresso(8, {});
    if (VerificaStatusServidor()) {
      try {
        TCacheAuxiliares cache([this](int avanco, const std::string& texto) { Progresso(avanco, texto); },
                               ganchos_.contaNcm);
        cache.Atualiza();
      } catch (const std::exception& e) {
        qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                               std::string("Tabelas auxiliares: ") + e.what());
        SetMsgErro(MsgErro() + "Erro ao pesquisar tabelas\r");
        FErro = true;
      }
    }
  }

  NaThreadGui([] { TDMAuxiliares::CriaInstancia(); });
}

}  // namespace qv::app
