/*
 * Records a tyre going out to maintenance and coming back, and mirrors both events in the tyre's
 * movement history. An insert starts as undelivered, then checks that the tyre is loose and logs
 * the departure. RetornaManutencaoPneu closes a record by loading it, copying it into a fresh
 * object, marking it delivered and updating. The update hook then compares with the stored row, so
 * that the return is logged once, and sets the tyre's km to 0 if asked.
 */
#include "fleet/records/ManutencaoPneu.h"

#include "core/base/Erros.h"
#include "fleet/records/Pneu.h"
#include "platform/data/DateTime.h"
#include "platform/data/Utf8.h"

namespace qv::frota {

using qv::core::AppError;
using qv::data::Date;
using qv::data::Variant;

namespace {

// A movement off any vehicle into the tyre's history.
void MovimentoForaDoVeiculo(const qv::core::TClasseBase& m, const Variant& data, const std::string& observacao) {
  TMovimentacaoPneu mov;
  mov.SetCampo("CODPNEU", m.GetCampo("CODPNEU"));
  // Vehicle 0 makes TMovimentacaoPneu::DepoisDeInserir return at once, so this movement only adds
  // a history line and leaves the tyre's vehicle, position and km alone.
  mov.SetCampo("CODVEICULO", Variant(0));
  mov.SetCampo("KMVEICULO", Variant(0.0));
  mov.SetCampo("DATAMOVIMENTO", data);
  // The movement keeps 100 characters of text.
  mov.SetCampo("OBSERVACAO", Variant(qv::data::utf8::Truncate(observacao, 100)));
  // The km comes from the maintenance record, not from the tyre, so a return logged together with
  // a km reset still shows the km the record carries.
  mov.SetCampo("KMPNEU", m.GetCampo("KMPNEU"));
  mov.SetCampo("POSICAOPNEU", Variant(std::string()));
  mov.SetCampo("TIPOMOVIMENTACAO", Variant(std::string(TMovimentacaoPneu::kAtualizacao)));
  mov.SetCamposCarregados(true);
  mov.Insere();
}

}  // namespace

TManutencaoPneu::TManutencaoPneu() : TClasseBase("TManutencaoPneu") {}

void TManutencaoPneu::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // ENTREGUE is overwritten whatever the caller set, so an inserted record starts open and its
  // return has to come through an update. The movement type is filled in only when blank.
  SetCampo("ENTREGUE", Variant("N"));
  if (GetCampo("TIPOMOVIMENTACAO").AsString().empty()) SetCampo("TIPOMOVIMENTACAO", Variant(std::string(kEnvio)));
}

void TManutencaoPneu::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  TPneu pneu;
  const auto codigo = GetCampo("CODPNEU").AsString();
  if (!pneu.Read(codigo)) throw AppError("Pneu não localizado!", "Código do pneu: " + codigo);
  if (!pneu.Solto())
    throw AppError("Pneu vinculado a um veículo!", "Remova o pneu " + pneu.GetCampo("CODIGOEXTERNO").AsString() +
                                                        " do veículo antes de enviá-lo para manutenção.");
  // COLOCACAO takes today's date, whereas the movement below carries DATAMOVIMENTO, so the two can
  // differ.
  pneu.SetCampo("COLOCACAO", Variant(Date::Hoje()));
  pneu.Atualiza();
  MovimentoForaDoVeiculo(*this, GetCampo("DATAMOVIMENTO"), "Saída para manutenção");
}

// Only the change from open to delivered records the return: saving a delivered maintenance again,
// or a second workstation closing it from a stale list, writes nothing more.
void TManutencaoPneu::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  if (GetCampo("ENTREGUE").AsString() != "S") return;
  // The row as stored, before this batch: the dialog writes a fresh object without old values.
  TManutencaoPneu gravada;
  // If no stored row is found, the record counts as not yet delivered and the return is still
  // logged.
  if (gravada.Read(GetCodigo()) && gravada.GetCampo("ENTREGUE").AsString() == "S") return;
  // The prefix takes 23 of the 100 characters a movement keeps, which leaves 77 for the
  // observation.
  MovimentoForaDoVeiculo(*this, GetCampo("DATAENTREGA"), "Retorno da manutenção: " + GetObservacao());
  // Reached only on the change to delivered, so asking for the reset on a record already delivered
  // doesn't touch the tyre's km.
  if (!zeraKmPneu_) return;
  TPneu pneu;
  if (!pneu.Read(GetCampo("CODPNEU").AsString())) throw AppError("Pneu não localizado!");
  pneu.SetCampo("KM", Variant(0.0));
  pneu.Atualiza();
}

void RetornaManutencaoPneu(const std::string& codigo, const std::string& observacao, double valorServico,
                           bool zeraKmPneu) {
  TManutencaoPneu lida;
  if (!lida.Read(codigo)) throw AppError("Manutenção não localizada!", "Código: " + codigo);
  // Every own field is written, as the dialog shows them.
  TManutencaoPneu m;
  // Copy first, then override: run later, this loop would put the stored observation, value and
  // ENTREGUE back over the new ones.
  for (const auto& c : lida.Campos()) m.SetCampo(c.NomeCampo(), c.Valor());
  m.SetObservacao(observacao);
  m.SetCampo("VALORSERVICO", Variant(valorServico));
  m.SetCampo("ENTREGUE", Variant("S"));
  // The flag isn't one of the copied fields, and DepoisDeAtualizar reads it during the update, so
  // it has to be set before Atualiza.
  m.SetZeraKmPneu(zeraKmPneu);
  m.SetCamposCarregados(true);
  m.Atualiza();
}

std::string TManutencaoPneu::GetCodigo() const { return GetCampo("CODIGO").AsString(); }
void TManutencaoPneu::SetCodigo(const std::string& v) { SetCampo("CODIGO", Variant(v)); }
std::string TManutencaoPneu::GetCodigoFornecedor() const { return GetCampo("CODFORNECEDOR").AsString(); }
void TManutencaoPneu::SetCodigoFornecedor(const std::string& v) { SetCampo("CODFORNECEDOR", Variant(v)); }
std::string TManutencaoPneu::GetCodigoPneu() const { return GetCampo("CODPNEU").AsString(); }
void TManutencaoPneu::SetCodigoPneu(const std::string& v) { SetCampo("CODPNEU", Variant(v)); }
std::string TManutencaoPneu::GetKmPneu() const { return GetCampo("KMPNEU").AsString(); }
void TManutencaoPneu::SetKmPneu(const std::string& v) { SetCampo("KMPNEU", Variant(v)); }
std::string TManutencaoPneu::GetNomeFornecedor() const { return GetCampo("NOMEFORNECEDOR").AsString(); }
void TManutencaoPneu::SetNomeFornecedor(const std::string& v) { SetCampo("NOMEFORNECEDOR", Variant(v)); }
std::string TManutencaoPneu::GetObservacao() const { return GetCampo("OBSERVACAO").AsString(); }
void TManutencaoPneu::SetObservacao(const std::string& v) { SetCampo("OBSERVACAO", Variant(v)); }
std::string TManutencaoPneu::GetReferenciaPneu() const { return GetCampo("REFERENCIAPNEU").AsString(); }
void TManutencaoPneu::SetReferenciaPneu(const std::string& v) { SetCampo("REFERENCIAPNEU", Variant(v)); }
std::string TManutencaoPneu::GetTipoMovimentacao() const { return GetCampo("TIPOMOVIMENTACAO").AsString(); }
void TManutencaoPneu::SetTipoMovimentacao(const std::string& v) { SetCampo("TIPOMOVIMENTACAO", Variant(v)); }
Date TManutencaoPneu::GetDataEntrega() const { return GetCampo("DATAENTREGA").AsDate(); }
void TManutencaoPneu::SetDataEntrega(const Date& v) { SetCampo("DATAENTREGA", Variant(v)); }
Date TManutencaoPneu::GetDataMovimento() const { return GetCampo("DATAMOVIMENTO").AsDate(); }
void TManutencaoPneu::SetDataMovimento(const Date& v) { SetCampo("DATAMOVIMENTO", Variant(v)); }

}  // namespace qv::frota
