// The NF-e item's ICMS-ST withheld earlier in the chain: taken from the product's latest inbound
// invoice ("Calc Ult. Nota") or worked out in its dialog ("Calc Manual"). The figures come from the
// tax kernel; the window only moves them into the item.

#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/RegistroJanelas.h"
#include "core/base/Erros.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/calc/Derivados.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_CalculaIcmsStRetido_NFe.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"

namespace qv::nfe {

using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::data::DataSet;
using qv::data::DataSetState;

namespace {

bool ItemEmEdicao(const DataSet& itens) {
  return itens.State() == DataSetState::dsInsert || itens.State() == DataSetState::dsEdit;
}

}  // namespace

QWidget* TForm_Cadastro_NFe::MontaStRetido() {
  using qv::core::gui::DbNumberEdit;
  using qv::core::gui::EditorLigado;
  auto* grupo = new QGroupBox(QStringLiteral("Icms St Retido"));
  grupo->setObjectName(QStringLiteral("gbIcmsStRetido"));
  auto* v = new QVBoxLayout(grupo);
  auto* f = new QGridLayout;
  const struct {
    const char* nome;
    const char* legenda;
    const char* campo;
  } campos[] = {
      {"edValorBcStRetido", "Bc St Retido", "VALORBCSTRETIDO"},
      {"edPercentStRetido", "Aliq. Suportada Consumidor", "PERCENTSTRETIDO"},
      {"edValorIcmsProprioSubstituto", "Icms Próprio Substituto", "VALORICMSPROPRIOSUBSTITUTO"},
      {"edValorIcmsStRetido", "Icms St Retido", "VALORICMSSTRETIDO"},
      {"edValorBcIcmsStRetidoDest", "Bc St Retido Dest.", "VALORBCICMSSTRETIDODEST"},
      {"edValorIcmsStRetidoDest", "Icms St Retido Dest.", "VALORICMSSTRETIDODEST"},
  };
  int i = 0;
  for (const auto& c : campos) {
    f->addWidget(new QLabel(QString::fromUtf8(c.legenda)), i / 3, (i % 3) * 2);
    f->addWidget(EditorLigado<DbNumberEdit>(c.nome, cdsItens, c.campo), i / 3, (i % 3) * 2 + 1);
    ++i;
  }
  v->addLayout(f);
  auto* botoes = new QHBoxLayout;
  auto* ultima = new QPushButton(QStringLiteral("Calc Ult. Nota"));
  ultima->setObjectName(QStringLiteral("btnCalcUltNota"));
  connect(ultima, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { CalculaIcmsStRetidoUltimaNfEntrada(); }); });
  auto* manual = new QPushButton(QStringLiteral("Calc Manual"));
  manual->setObjectName(QStringLiteral("btnCalcManual"));
  connect(manual, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnCalcManualClick(); }); });
  botoes->addWidget(ultima);
  botoes->addWidget(manual);
  botoes->addStretch(1);
  v->addLayout(botoes);
  v->addStretch(1);
  return grupo;
}

void TForm_Cadastro_NFe::CalculaIcmsStRetidoUltimaNfEntrada() {
  if (!cdsItens.Active() || (cdsItens.IsEmpty() && !ItemEmEdicao(cdsItens))) return;
  DataSet entrada;
  entrada.AddFieldDef("CODIGO", qv::core::ftInteger);
  entrada.AddFieldDef("DATAENTRADA", qv::core::ftDate);
  entrada.AddFieldDef("CODNF", qv::core::ftInteger);
  for (const char* c : {"VALORBCICMSSTRETIDO", "PERCENTUALST", "VALORICMSSUBSTITUTO", "VALORICMSSTRETIDO",
                        "VALORBCICMSSTRETIDODEST", "VALORICMSSTRETIDODEST", "QUANTIDADEENTRADA"})
    entrada.AddFieldDef(c, qv::core::ftFloat);
  entrada.CreateDataSet();
  {
    struct Espera {
      Espera() { API::TelaEspera(true, "Pesquisando NF."); }
      ~Espera() { API::TelaEspera(false); }
    } espera;
    qv::reports::TConsulta().PesquisarDadosNotaEntradaCalculaIcmsStRetido(InteiroCampo(cdsItens, "CODPRODUTO"),
                                                                          entrada);
  }
  if (entrada.IsEmpty()) {
    API::Mensagem("Nenhuma nota encontrada com Valor de St retido", TMensagem::TmAviso);
    return;
  }
  entrada.First();
  calc::ItemEntradaStRetido e;
  e.QUANTIDADEENTRADA = ValorCampo(entrada, "QUANTIDADEENTRADA");
  e.VALORBCICMSSTRETIDO = ValorCampo(entrada, "VALORBCICMSSTRETIDO");
  e.PERCENTUALST = ValorCampo(entrada, "PERCENTUALST");
  e.VALORICMSSUBSTITUTO = ValorCampo(entrada, "VALORICMSSUBSTITUTO");
  e.VALORICMSSTRETIDO = ValorCampo(entrada, "VALORICMSSTRETIDO");
  e.VALORBCICMSSTRETIDODEST = ValorCampo(entrada, "VALORBCICMSSTRETIDODEST");
  e.VALORICMSSTRETIDODEST = ValorCampo(entrada, "VALORICMSSTRETIDODEST");
  LinhaDoItem(calc::CalculaIcmsStRetidoUltimaNota(ItemDaLinha(cdsItens), e), cdsItens);
}

void TForm_Cadastro_NFe::btnCalcManualClick() {
  if (!cdsItens.Active() || (cdsItens.IsEmpty() && !ItemEmEdicao(cdsItens))) return;
  // Opened by name and freed here, whichever way it closes.
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Input_CalculaIcmsStRetido_NFe");
  std::unique_ptr<QWidget> janela(entrada ? entrada->fabrica(this) : nullptr);
  auto* dialogo = qobject_cast<TForm_Input_CalculaIcmsStRetido_NFe*>(janela.get());
  if (!dialogo) throw qv::core::AppError("Janela de cálculo do ICMS ST retido não disponível.");
  dialogo->CalculaValores = true;
  auto& d = dialogo->cdsCalcularIcmsStRetido;
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocNFE);
  const auto& nfe = cfg.NFe();
  const auto taxa = [](double v) { return Variant(qv::data::Currency::FromDouble(v)); };
  d.Append();
  d.FieldByName("BCICMSSTRETIDA").SetValue(Variant(ValorCampo(cdsItens, "VALORTOTAL")));
  d.FieldByName("PERCENTREDUCAOST").SetValue(taxa(nfe.icmsstretidopercentreducao()));
  d.FieldByName("ALIQUOTAST").SetValue(taxa(nfe.icmsstretidoaliquota()));
  d.FieldByName("PERCENTMVA").SetValue(taxa(nfe.icmsstretidopercentmva()));
  d.FieldByName("PERCENTSTCONSUM").SetValue(taxa(nfe.icmsstretidopercentstconsumidor()));
  d.Post();
  dialogo->exec();
  if (!dialogo->CalculaValores || d.IsEmpty()) return;
  d.First();
  GravaCampo(cdsItens, "VALORBCSTRETIDO", Variant(ValorCampo(d, "BCICMSSTRETIDA")));
  GravaCampo(cdsItens, "VALORICMSSTRETIDO", Variant(ValorCampo(d, "ICMSSTRETIDO")));
  GravaCampo(cdsItens, "PERCENTSTRETIDO", Variant(ValorCampo(d, "PERCENTSTCONSUM")));
  GravaCampo(cdsItens, "VALORICMSPROPRIOSUBSTITUTO", Variant(ValorCampo(d, "ICMSPROPRIOST")));
  GravaCampo(cdsItens, "VALORBCICMSSTRETIDODEST", Variant(ValorCampo(d, "BCICMSSTRETIDADEST")));
  GravaCampo(cdsItens, "VALORICMSSTRETIDODEST", Variant(ValorCampo(d, "ICMSSTSTRETIDODEST")));
}

}  // namespace qv::nfe
