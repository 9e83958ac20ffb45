#pragma once
// Pieces shared by the look-up tests: a gateway answering reads from a script, and a driver that
// acts on the modal look-up window once it is up.

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/GatewaySQL.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "core/net/Servidor.h"
#include "platform/data/DataSet.h"

namespace qv::core::gui::teste {

// Records every read and answers it with the next scripted rows.
class GatewayRoteiro : public IGatewaySQL {
 public:
  void Executa(const std::string& sql, std::string_view) override { escritas.push_back(sql); }
  void Consulta(const std::string& sql, DestinoSQL destino, std::string_view) override {
    consultas.push_back(sql);
    std::vector<std::vector<Variant>> linhas;
    if (!respostas.empty()) {
      linhas = respostas.front();
      respostas.pop_front();
    }
    if (auto* d = destino.Destino()) {
      d->InicioResposta({});
      for (const auto& l : linhas) d->Linha(l);
      d->FimResposta();
    } else if (auto* ds = destino.Dados()) {
      if (ds->Active()) ds->EmptyDataSet();  // an answer with no columns leaves a new dataset closed
      for (const auto& l : linhas) {
        ds->Append();
        for (std::size_t i = 0; i < l.size() && static_cast<int>(i) < ds->FieldCount(); ++i)
          ds->Fields(static_cast<int>(i)).SetValue(l[i]);
        ds->Post();
      }
    }
  }
  Variant ValorImediato(const std::string&, std::string_view) override { return Variant(1); }
  void AbreTransacaoWeb() override {}
  bool EmTransacao() const override { return false; }
  bool ComiteWeb(std::string_view) override { return true; }
  void RollbackWeb() override {}
  bool EmTransacaoConsulta() const override { return false; }
  std::size_t TamanhoTransacaoWeb() const override { return 0; }

  std::vector<std::string> consultas;
  std::vector<std::string> escritas;
  std::deque<std::vector<std::vector<Variant>>> respostas;
};

// Runs `passo` on the look-up window once it is up and `pronto` holds.
inline void QuandoAberta(std::function<void(TForm_Pesquisa_v2&)> passo, std::function<bool()> pronto = {}) {
  auto tentativa = std::make_shared<std::function<void()>>();
  *tentativa = [passo, pronto, tentativa] {
    auto* janela = qobject_cast<TForm_Pesquisa_v2*>(QApplication::activeModalWidget());
    if (!janela || (pronto && !pronto())) {
      QTimer::singleShot(5, *tentativa);
      return;
    }
    passo(*janela);
  };
  QTimer::singleShot(0, *tentativa);
}

// Runs `passo` on the modal window of class W once it is the active modal one: a register window that
// "Incluir Novo" opens over a look-up runs its own loop until it is saved or cancelled, so whatever a
// test types in it is set up before the click.
template <class W>
void QuandoModal(std::function<void(W&)> passo) {
  auto tentativa = std::make_shared<std::function<void()>>();
  *tentativa = [passo, tentativa] {
    auto* janela = dynamic_cast<W*>(QApplication::activeModalWidget());
    if (!janela || !janela->isVisible()) {
      QTimer::singleShot(5, *tentativa);
      return;
    }
    passo(*janela);
  };
  QTimer::singleShot(0, *tentativa);
}

template <class T>
T* Filho(QWidget& w, const char* nome) {
  T* f = w.findChild<T*>(QString::fromLatin1(nome));
  EXPECT_NE(f, nullptr) << nome;
  return f;
}

inline bool Contem(const std::string& sql, const std::string& trecho) { return sql.find(trecho) != std::string::npos; }

class SessaoTeste : public ISessao {
 public:
  std::string SecaoID() const override { return {}; }
  void SetSecaoID(const std::string&) override {}
  const TServidor& Servidor() const override { return servidor; }
  std::int64_t IDEmpresa() const override { return 3; }
  std::int64_t IDRede() const override { return 9; }
  std::int64_t IDUsuario() const override { return 1; }
  std::int64_t IDmaquina() const override { return 1; }
  bool Teste() const override { return true; }
  TServidor servidor = TServidor::create(true);
};

}  // namespace qv::core::gui::teste
