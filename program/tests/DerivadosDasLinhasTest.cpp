// Every document window of the ribbon whose lines are typed in the sales item panel (a product's code,
// its quantity, the item's own Salvar), found by that panel: a line's quantity and total follow what was
// typed whichever of the product and the quantity came first, as the user expects of a line. The NF-e's
// item, typed in a panel of its own, is its window's test (Form_Cadastro_NFeTest).
#include "program/tests/AbreComoORibbon.h"
#include "program/tests/JanelasDoProgramaTeste.h"
#include "app/principal/ComandosPrincipal.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/RegistroJanelas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>
#include <string>

namespace {

using qv::app::TAcaoComando;

using DerivadosDasLinhasTest = qvtest::JanelasDoProgramaTest;

// The line's value of the number `alvo` in one of its numeric fields, by name: which field holds the
// quantity and which the total is the document's own layout.
bool TemValor(qv::data::DataSet& itens, double alvo, std::string* campo) {
  for (int i = 0; i < itens.FieldCount(); ++i) {
    const auto& f = itens.Fields(i);
    if (f.Kind() != qv::data::FieldKind::Data || f.IsNull() || !qv::data::IsNumerico(f.DataType())) continue;
    if (std::abs(f.AsFloat() - alvo) < 0.005) {
      *campo = f.FieldName();
      return true;
    }
  }
  return false;
}

TEST_F(DerivadosDasLinhasTest, ALinesQuantityAndTotalFollowWhatWasTypedWhicheverCameFirst) {
  ui_->defaultAnswer = true;
  // A product at R$ 10,00 with stock at the principal location, so no window refuses the line.
  const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
  Executa({"INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) VALUES "
           "('LOJA', 'S', " + e + ", 'S')",
           "INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
           "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_percdescontomaximo) VALUES ('LAPIS', 7301, "
           "10, 4, " + r + ", 'S', 0, 'N', 30)",
           // The product has no stock: the order takes it, as its setting lets it.
           "INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_pedido) VALUES (" + e +
               ", '{\"permitevendaestoqnegativo\":\"S\"}')"});
  // The document's recipient, which each window asks for before a line: a customer of the network.
  auto cliente = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
  for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, qv::core::Variant>>{
           {"NOME", qv::core::Variant("CLIENTE DAS LINHAS")}, {"CLIENTE", qv::core::Variant("S")},
           {"TIPOPESSOA", qv::core::Variant("F")}, {"ATIVA", qv::core::Variant("S")},
           {"CODEMPRESA", qv::core::Variant(empresa_)}, {"REDE", qv::core::Variant(rede_)}})
    cliente->SetCampo(campo, valor);
  cliente->Insere();
  const auto codCliente = cliente->GetCampo("CODIGO");
  struct Ordem {
    bool produtoPrimeiro;
    double quantidade;
  };
  std::set<std::string> vistas;
  int janelas = 0, linhas = 0;
  QStringList falhas;
  for (const auto& c : qv::app::ComandosPrincipal()) {
    if (c.acao != TAcaoComando::AbreJanela && c.acao != TAcaoComando::AbreJanelaModalLivre) continue;
    if (!qv::core::gui::TRegistroJanelas::Registrada(c.janela) || !vistas.insert(c.janela).second) continue;
    const QPointer<QWidget> janela = qvtest::AbreComoORibbon(c);
    QApplication::processEvents();
    auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data());
    if (!cadastro) {
      if (janela) janela->close();
      continue;
    }
    auto* incluir = cadastro->findChild<QAbstractButton*>(QStringLiteral("btnIncluirItem"));
    auto* gravar = cadastro->findChild<QAbstractButton*>(QStringLiteral("btnSalvarItem"));
    auto* codigo = cadastro->findChild<QLineEdit*>(QStringLiteral("edtCodProduto"));
    auto* quantidade = cadastro->findChild<QDoubleSpinBox*>(QStringLiteral("edtQtdProduto"));
    if (!incluir || !gravar || !codigo || !quantidade) {
      cadastro->close();
      QApplication::processEvents();
      continue;
    }
    ++janelas;
    qv::ui::guarded([&] { cadastro->BT_INSERIRClick(); });
    QApplication::processEvents();
    // The recipient given as its look-up leaves it; the lines are what is swept.
    if (auto* f = cadastro->cdsDados.FindField("CODDESTINATARIO"); f && cadastro->cdsDados.Active()) {
      if (cadastro->cdsDados.State() == qv::data::DataSetState::dsBrowse) cadastro->cdsDados.Edit();
      f->SetValue(codCliente);
    }
    for (const Ordem& o : {Ordem{true, 3}, Ordem{false, 2}}) {
      const std::string onde = std::string(c.janela) + (o.produtoPrimeiro ? ": product, then quantity "
                                                                            : ": quantity, then product ") +
                               std::to_string(static_cast<int>(o.quantidade));
      incluir->click();
      QApplication::processEvents();
      const auto produto = [&] {
        codigo->setText(QStringLiteral("7301"));
        emit codigo->returnPressed();
        QApplication::processEvents();
      };
      const auto digita = [&] {
        quantidade->setValue(o.quantidade);
        emit quantidade->editingFinished();
        QApplication::processEvents();
      };
      if (o.produtoPrimeiro) produto(), digita();
      else digita(), produto();
      const int antes = cadastro->cdsItens.Active() ? cadastro->cdsItens.RecordCount() : 0;
      gravar->click();
      QApplication::processEvents();
      auto& itens = cadastro->cdsItens;
      if (!itens.Active() || itens.RecordCount() != antes + 1) {
        falhas << QString::fromStdString(onde + ": the line was not saved") +
                      (ui_->boxes().empty() ? QString() : QStringLiteral(" (") + ui_->boxes().back().text + ")");
        continue;
      }
      ++linhas;
      itens.Last();
      std::string campoQuantidade, campoTotal;
      if (!TemValor(itens, o.quantidade, &campoQuantidade))
        falhas << QString::fromStdString(onde + ": no field of the line holds the quantity typed");
      if (!TemValor(itens, o.quantidade * 10, &campoTotal)) {
        std::string lidos;
        for (int i = 0; i < itens.FieldCount(); ++i)
          if (const auto& f = itens.Fields(i); !f.IsNull() && qv::data::IsNumerico(f.DataType()))
            lidos += " " + f.FieldName() + "=" + f.AsString();
        falhas << QString::fromStdString(onde + ": no field of the line holds the total R$ " +
                                         std::to_string(static_cast<int>(o.quantidade * 10)) + ",00; the line reads" +
                                         lidos);
      }
    }
    if (janela) {
      ui_->defaultAnswer = true;
      janela->close();
    }
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::cout << janelas << " document windows type their lines in the sales item panel; " << linhas
            << " lines typed in both orders\n";
  EXPECT_GE(janelas, 2) << "the order and the quotation at least";
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

}  // namespace
