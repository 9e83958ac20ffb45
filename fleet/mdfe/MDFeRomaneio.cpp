/*
 * Builds in memory the manifest of one load list, from the checks on its input to the filled
 * header and lists. MontaMDFeRomaneio refuses missing data, creates a fresh model, has
 * NFeDosPedidos sort the orders into documented and undocumented, and then writes the header,
 * vehicle and driver rows. The result stays in the caller's TMDFeRomaneio, and storing it is a
 * separate step.
 */
#include "fleet/mdfe/MDFeRomaneio.h"

#include <string>

#include "core/base/Erros.h"
#include "fleet/records/Romaneio.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::data::Variant;

namespace {

// Null, empty and unconvertible values all become 0, which lets the checks below use a single `<=
// 0` test.
std::int64_t Inteiro(const qv::data::Variant& v) { return v.IsEmptyOrNull() ? 0 : v.TryInt64().value_or(0); }

// The NF-e lines of the orders carried; the orders without an authorised one, by number.
void NFeDosPedidos(std::int64_t romaneio, qv::data::DataSet& nfe, std::vector<std::int64_t>& semNFe) {
  qv::data::DataSet pedidos;
  qv::reports::TConsulta().NFeDosPedidosRomaneio(pedidos, romaneio);
  for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
    // Trimmed first, so a key of blanks counts as no key.
    const std::string chave(qv::text::Apara(pedidos.FieldByName("CHAVEACESSO").AsString()));
    // Both conditions are needed: in the test, order 103 has no document and 104 has one with
    // status "N", so both numbers go to `semNFe` and neither adds a row.
    if (pedidos.FieldByName("STATUS").AsString() != "A" || chave.empty()) {
      semNFe.push_back(Inteiro(pedidos.FieldByName("NUMEROPEDIDO").Value()));
      continue;
    }
    qv::mdfe::Acrescenta(nfe, {{"CODNFe", pedidos.FieldByName("CODNFE").Value()},
                {"NUMERONFE", pedidos.FieldByName("NUMERONFE").Value()},
                {"CHAVENFE", Variant(chave)},
                {"EMISSAO", Variant(1)}});
  }
}

}  // namespace

void MontaMDFeRomaneio(const TRomaneio& romaneio, const PercursoMDFeRomaneio& percurso,
                       const qv::mdfe::PadroesNovoMDFe& padroes, TMDFeRomaneio& m) {
  // The driver, vehicle and town checks run before `m` is touched, so a refusal here leaves an
  // earlier manifest in it intact.
  const auto motorista = Inteiro(romaneio.GetCampo("CODMOTORISTA"));
  if (motorista <= 0)
    throw qv::core::AppError("O romaneio não tem motorista: informe o motorista do romaneio para gerar o MDF-e.");
  if (Inteiro(percurso.veiculo) <= 0) throw qv::core::AppError("Informe o veículo do MDF-e do romaneio.");
  if (percurso.municipioCarregamento <= 0)
    throw qv::core::AppError("Informe o município de carregamento do MDF-e do romaneio.");
  if (percurso.municipioDescarregamento <= 0)
    throw qv::core::AppError("Informe o município de descarregamento do MDF-e do romaneio.");
  m.mdfe = std::make_unique<qv::mdfe::TDadosMDFe>();
  auto& mdfe = *m.mdfe;
  // The header and lists are created first because the NF-e rows are appended to one of those
  // lists.
  mdfe.CriaCabecalho();
  mdfe.CriaListas();
  m.pedidosSemNFe.clear();
  NFeDosPedidos(Inteiro(romaneio.GetCampo("CODIGO")), mdfe.cdsNFe, m.pedidosSemNFe);
  // By now `m` already holds the new model, so this refusal leaves it without a header row, but
  // with `pedidosSemNFe` naming the orders that were turned down.
  if (mdfe.cdsNFe.IsEmpty())
    throw qv::core::AppError("Nenhum pedido do romaneio tem NF-e autorizada: o MDF-e precisa de ao menos uma NF-e.");

  auto& dados = mdfe.cdsDados;
  dados.Append();
  // The defaults go in first so that the values below win over them. Those are the model's own
  // codes, not the XML's: TIPOEMITENTE 1 comes out as tpEmit 2 in the test. The value and weight
  // are the load list's totals, not sums over the NF-e found.
  qv::mdfe::IniciaNovoMDFe(dados, mdfe.Listas(), padroes);
  // The company carrying its own sales lists their NF-e and types the cargo's totals, as the window
  // sets them for that kind of issuer.
  for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, Variant>>{
           {"TIPOMODALIDATE", Variant(1)},
           {"TIPOEMITENTE", Variant(1)},
           {"TOTALIZADORMANUAL", Variant("S")},
           {"POSSUEPRODUTOPREDOMINANTE", Variant("N")},
           {"CODMUNINI", Variant(percurso.municipioCarregamento)},
           {"CODMUNFIM", Variant(percurso.municipioDescarregamento)},
           {"VALORCARGA", romaneio.GetCampo("VALORTOTAL")},
           {"QUANTIDADECARGA", romaneio.GetCampo("PESOTOTAL")},
           {"UNIDADE", Variant(1)}})
    dados.FieldByName(campo).SetValue(valor);
  dados.Post();
  qv::mdfe::Acrescenta(mdfe.cdsVeiculo, {{"CODVEICULO", percurso.veiculo}, {"PRINCIPAL", Variant("S")}});
  qv::mdfe::Acrescenta(mdfe.cdsMotorista, {{"CODMOTORISTA", Variant(motorista)}});
}

}  // namespace qv::frota
