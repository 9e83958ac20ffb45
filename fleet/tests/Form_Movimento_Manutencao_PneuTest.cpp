// The per-vehicle tyre entries through their window, headless, on the "db" fixture: an entry that
// fits one tyre and takes another off, the km its removal runs and the refusals of its items, a
// second save that adds nothing, the delete of the last entry only, and the list's filters.
#include "fleet/janelas/Form_Movimento_Manutencao_Pneu.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTableView>
#include <QLineEdit>

#include "core/gui/ButtonEdit.h"
#include "fleet/records/ManutencaoPneuVeiculo.h"
#include "fleet/records/Pneu.h"
#include "fleet/tests/FrotaJanelasTeste.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::frota::teste {
namespace {

using qv::data::Date;
using qv::data::Variant;

class Form_Movimento_Manutencao_PneuTest : public FrotaJanelasTest {
 protected:
  void SetUp() override {
    FrotaJanelasTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    veiculo_ = Veiculo("QMV-1A11", "TRUCK ENTRADA");
    motorista_ = Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " +
                       Pessoa("MOTORISTA ENTRADA", "pes_fl_funcionario"));
  }
  // The header of a new entry at the km typed.
  void Cabecalho(TForm_Movimento_Manutencao_Pneu& j, const char* km) {
    j.Inserir();
    j.edtPlaca->setText(QStringLiteral("QMV-1A11"));
    j.PesquisaVeiculo(false);
    j.edtCodMotorista->setText(QString::fromStdString(motorista_));
    j.PesquisaMotorista(false);
    j.cdsCabecalho.FieldByName("KMATUALVEICULO").SetValue(Variant(std::stod(km)));
  }
  // One item typed and confirmed; the message shown, if any.
  QString Item(TForm_Movimento_Manutencao_Pneu& j, std::int64_t pneu, bool remocao, double valor = 0) {
    const auto antes = ui_->boxes().size();
    qv::ui::guarded([&] {
      j.IncluirItem();
      (remocao ? j.rbRemocaoSim : j.rbRemocaoNao)->setChecked(true);
      j.edtCodPneu->setText(QString::fromStdString(
          Valor("SELECT pne_cd_codigo_externo FROM pneu WHERE pne_cd_pneu = " + std::to_string(pneu))));
      j.PesquisaPneu(false);
      if (!remocao) j.cdsItens.FieldByName("VALOR").SetValue(Variant(valor));
      j.SalvarItem();
    });
    return ui_->boxes().size() > antes ? ui_->boxes().back().text : QString();
  }
  double Km(std::int64_t pneu) {
    return std::stod(Valor("SELECT pne_vl_km_pneu FROM pneu WHERE pne_cd_pneu = " + std::to_string(pneu)));
  }
  std::string VeiculoDe(std::int64_t pneu) {
    return Valor("SELECT pne_cd_veiculo FROM pneu WHERE pne_cd_pneu = " + std::to_string(pneu));
  }

  std::int64_t veiculo_ = 0;
  std::string motorista_;
};

TEST_F(Form_Movimento_Manutencao_PneuTest, AnEntryFitsAndRemovesTyresWithTheirKmAndOnlyTheLastIsDeleted) {
  const auto a = Pneu("PN-JA", 100), b = Pneu("PN-JB", 500);
  auto& j = Abre<TForm_Movimento_Manutencao_Pneu>();

  // A km of 0.4 counts as none.
  Cabecalho(j, "0.4");
  j.IncluirItem();
  EXPECT_EQ(Ultima().toStdString(), "Informe o km atual do veículo para continuar!");
  j.cdsCabecalho.FieldByName("KMATUALVEICULO").SetValue(Variant(10000.0));
  EXPECT_EQ(Item(j, b, false, 980.50), QString());
  EXPECT_EQ(Item(j, b, false, 980.50).toStdString(), "Pneu já inserido. Não é possível inserir novamente!");
  j.CancelarItem();
  j.Salvar();
  EXPECT_EQ(VeiculoDe(b), std::to_string(veiculo_));

  // Taken off at 9 500, below its fitting: refused with the fitting's km; at 12 000 it ran 2 000.
  Cabecalho(j, "9500");
  EXPECT_EQ(Item(j, b, true).toStdString(),
            "Km atual do veículo deve ser maior do que o último lançamento do Pneu informado. Último Km: 10.000,00");
  j.CancelarItem();
  ui_->answer(true);
  j.Cancelar();
  Cabecalho(j, "12000");
  EXPECT_EQ(Item(j, a, false, 1200), QString());
  EXPECT_EQ(Item(j, b, true), QString());
  EXPECT_EQ(j.cdsItens.FieldByName("KMINICIOUSO").AsFloat(), 10000);
  EXPECT_EQ(j.cdsItens.FieldByName("KMRODADO").AsFloat(), 2000);
  EXPECT_EQ(j.cdsCabecalho.FieldByName("VALORTOTAL").AsFloat(), 1200);
  Foto(j, "174-entrada-dados");
  j.Salvar();
  EXPECT_EQ(VeiculoDe(a), std::to_string(veiculo_));
  EXPECT_EQ(VeiculoDe(b), "");
  EXPECT_EQ(Km(b), 2500);

  // Opened and saved again: nothing more.
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 2);
  j.cdsPesquisa.Last();
  j.Alterar();
  j.Salvar();
  EXPECT_EQ(Km(b), 2500);
  EXPECT_EQ(VeiculoDe(a), std::to_string(veiculo_));
  Foto(j, "174-entrada-pesquisa");

  // Only the last entry is offered; deleting it takes back what it did.
  j.cdsPesquisa.First();
  j.Excluir();
  EXPECT_EQ(Ultima().toStdString(), "Somente o último registro lançado pode ser excluído!");
  j.cdsPesquisa.Last();
  ui_->answer(true);
  j.Excluir();
  EXPECT_EQ(VeiculoDe(a), "");
  EXPECT_EQ(Km(b), 500);
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 1);
}

// The list by movement date and driver; an item's tyre found by its reference, the removal radio,
// and the grid's condition and tread texts (the tyre register's lists; any other code "Nenhum").
TEST_F(Form_Movimento_Manutencao_PneuTest, TheListFiltersByMovementDateAndDriverAndItemsFindTyresByReference) {
  const auto a = Pneu("PN-REF-ALFA"), b = Pneu("PN-REF-BETA");
  Executa({"UPDATE pneu SET pne_fl_status = 'R', pne_fl_tipo = 'F' WHERE pne_cd_pneu = " + std::to_string(a),
           "UPDATE pneu SET pne_fl_status = 'Z', pne_fl_tipo = NULL WHERE pne_cd_pneu = " + std::to_string(b)});
  const auto outro = Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " +
                           Pessoa("MOTORISTA OUTRO", "pes_fl_funcionario"));
  auto& j = Abre<TForm_Movimento_Manutencao_Pneu>();
  auto* grade = j.findChild<QTableView*>(QStringLiteral("grdItens"));
  auto celula = [&](int linha, int coluna) { return grade->model()->index(linha, coluna).data().toString(); };

  // Ten days ago, tyre A fitted by its reference.
  Cabecalho(j, "1000");
  j.cdsCabecalho.FieldByName("DATAMOVIMENTO").SetValue(Variant(Date::Hoje().AddDias(-10)));
  j.IncluirItem();
  j.edtPesquisaReferencia->setText(QStringLiteral("PN-REF-ALFA"));
  j.PesquisaPneuReferencia();
  EXPECT_EQ(j.cdsItens.FieldByName("CODPNEU").AsInteger(), a);
  j.cdsItens.FieldByName("VALOR").SetValue(Variant(300.0));
  j.SalvarItem();
  EXPECT_EQ(celula(0, 3) + u'|' + celula(0, 4) + u'|' + celula(0, 5), QStringLiteral("Recauchutado|Off Road|Não"));
  j.Salvar();

  // Today, by the other driver: B fitted (switching it to a removal, given up, keeps the fitting),
  // then A taken off by its reference among the vehicle's tyres.
  Cabecalho(j, "1500");
  j.edtCodMotorista->setText(QString::fromStdString(outro));
  j.PesquisaMotorista(false);
  j.IncluirItem();
  j.edtPesquisaReferencia->setText(QStringLiteral("PN-REF-BETA"));
  j.PesquisaPneuReferencia();
  ui_->answer(false);
  j.rbRemocaoSim->setChecked(true);
  EXPECT_EQ(Ultima().toStdString(), "Deseja realmente cancelar a operação?");
  EXPECT_TRUE(j.rbRemocaoNao->isChecked());
  EXPECT_EQ(j.cdsItens.FieldByName("REMOCAO").AsString(), "N");
  EXPECT_EQ(j.cdsItens.FieldByName("CODPNEU").AsInteger(), b);
  j.cdsItens.FieldByName("VALOR").SetValue(Variant(200.0));
  j.SalvarItem();
  j.IncluirItem();
  j.rbRemocaoSim->setChecked(true);
  EXPECT_TRUE(j.edtValor->isReadOnly());
  j.edtPesquisaReferencia->setText(QStringLiteral("PN-REF-ALFA"));
  j.PesquisaPneuReferencia();
  EXPECT_EQ(j.cdsItens.FieldByName("CODPNEU").AsInteger(), a);
  Foto(j, "174-entrada-item");
  j.SalvarItem();
  EXPECT_EQ(j.cdsItens.FieldByName("KMRODADO").AsFloat(), 500);
  EXPECT_EQ(celula(0, 3) + u'|' + celula(0, 4), QStringLiteral("Nenhum|Nenhum"));
  EXPECT_EQ(celula(1, 5), QStringLiteral("Sim"));
  Foto(j, "174-entrada-itens");
  j.Salvar();
  EXPECT_EQ(VeiculoDe(a), "");

  auto lista = [&] {
    qv::ui::guarded([&] { j.Pesquisar(); });
    return j.cdsPesquisa.RecordCount();
  };
  EXPECT_EQ(lista(), 2);
  j.chkDataMovimento->setChecked(true);
  EXPECT_FALSE(j.edtMovimentoInicio->isReadOnly());
  j.edtMovimentoInicio->setDate(QDate::currentDate().addDays(-11));
  j.edtMovimentoFim->setDate(QDate::currentDate().addDays(-9));
  EXPECT_EQ(lista(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("DATAMOVIMENTO").AsDate(), Date::Hoje().AddDias(-10));
  j.chkDataMovimento->setChecked(false);
  EXPECT_TRUE(j.edtMovimentoInicio->isReadOnly());

  j.chkMotorista->setChecked(true);
  lista();
  EXPECT_NE(Ultima().indexOf(QStringLiteral("Informe o motorista!")), -1) << Ultima().toStdString();
  j.edtCodMotoristaFiltro->setText(QString::fromStdString(outro));
  j.PesquisaMotoristaFiltro(false);
  EXPECT_EQ(j.edtNomeMotoristaFiltro->text(), QStringLiteral("MOTORISTA OUTRO"));
  EXPECT_EQ(lista(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("KMVEICULO").AsFloat(), 1500);
  Foto(j, "174-entrada-filtros");
  j.chkMotorista->setChecked(false);
  EXPECT_EQ(j.edtCodMotoristaFiltro->text(), QString());
}

}  // namespace
}  // namespace qv::frota::teste
