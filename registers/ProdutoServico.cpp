/*
 * Writes a product's active status, reads status and available stock back, and fetches a product
 * picture by barcode. The status methods check their input first and then build one SQL statement
 * each, with text going through Texto and codes written as integers. The single-product query
 * delegates to the list query, so both share the same validation and stock calculation. The
 * picture look-up is separate from the database: it fixes its base address at construction and
 * makes one HTTP request per call.
 */
#include "registers/ProdutoServico.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/Utf8.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::registers {

namespace produto_servico_detail {

constexpr const char* kCodigoInvalido = "Código do produto inválido";
constexpr std::size_t kTamanhoMotivo = 200;

// Text values must pass through here before being joined into a statement, because the SQL is
// assembled by concatenation.
std::string Texto(const std::string& s) { return qv::core::SqlLiteral(qv::core::Variant(s), qv::data::ftString); }

}  // namespace produto_servico_detail

using namespace produto_servico_detail;

void TProdutoServico::AtualizaStatus(const TAtualizaStatusInput& input) {
  if (input.Codigo < 1) throw qv::core::AppError(kCodigoInvalido);
  // The limit counts characters, not bytes, so an accented letter uses one of the 200 places.
  if (qv::data::utf8::Length(input.Motivo) > kTamanhoMotivo)
    throw qv::core::AppError("O motivo da inativação aceita no máximo 200 caracteres.");
  qv::core::GatewaySQL().Executa("UPDATE produto SET pro_fl_ativo = " + Texto(input.Status) +
                                     ", pro_ds_motivoultimainativacao = " + Texto(input.Motivo) +
                                     " WHERE pro_cd_produto = " + std::to_string(input.Codigo),
                                 "TProdutoServico");
}

// The result is never null. For an unknown product it keeps its defaults, so Codigo 0 and an empty
// Status tell the caller that nothing was found.
std::unique_ptr<TPesquisaStatusOutput> TProdutoServico::PesquisaStatus(std::int64_t codigo) {
  auto r = std::make_unique<TPesquisaStatusOutput>();
  auto lista = PesquisaStatus(std::vector<std::string>{std::to_string(codigo)});
  if (!lista.empty()) *r = *lista.front();
  return r;
}

std::vector<std::unique_ptr<TPesquisaStatusOutput>> TProdutoServico::PesquisaStatus(
    const std::vector<std::string>& codigos) {
  // Only keys that read as integers reach the statement.
  std::string k;
  // One unacceptable key rejects the whole request before any query runs. The limit of 18 digits
  // keeps each value inside a signed 64-bit integer, whose largest value has 19. Writing the
  // parsed number back also normalises it: " 007 " enters the list as 7.
  for (const auto& c : codigos) {
    const std::string t(qv::text::Apara(c));
    if (t.empty() || !qv::text::TodosDigitos(t) || t.size() > 18) throw qv::core::AppError(kCodigoInvalido);
    k += (k.empty() ? "" : ",") + std::to_string(qv::text::InteiroCampo<std::int64_t>(t, "Código"));
  }
  // An empty list has to stop here, since "IN ()" would not be a valid condition.
  if (k.empty()) throw qv::core::AppError(kCodigoInvalido);
  const auto* s = qv::core::Sessao();
  // Without a session the company is 0, and both stock sums look only at the locations of that
  // company.
  const std::string e = std::to_string(s ? s->IDEmpresa() : 0);
  // Stock and reservations are each summed per product before the join; joining the raw rows would
  // pair every stock row with every reservation and inflate both sums. The left joins keep
  // products with neither, and COALESCE makes the missing side 0: stock 10 with reservations 3
  // gives 7.00, and no stock with 2 reserved gives -2.00. Repeating a key in the list does not
  // repeat its row.
  const std::string sql =
      "SELECT p.pro_cd_produto AS codigo, p.pro_fl_ativo AS status, "
      "CAST(COALESCE(f.quantidade, 0) - COALESCE(r.quantidade, 0) AS numeric(13,2)) AS estoque "
      "FROM produto p "
      "LEFT JOIN (SELECT est_cd_produto AS produto, SUM(est_vl_quantidade) AS quantidade FROM estoque "
      "INNER JOIN local_estoque ON loe_cd_empresa = " + e + " AND est_cd_local_estoque = loe_cd_local_estoque "
      "WHERE est_cd_produto IN (" + k + ") GROUP BY est_cd_produto) f ON f.produto = p.pro_cd_produto "
      "LEFT JOIN (SELECT esr_cd_produto AS produto, SUM(esr_vl_quantidade) AS quantidade FROM estoque_reserva "
      "INNER JOIN local_estoque ON loe_cd_empresa = " + e + " AND esr_cd_local_estoque = loe_cd_local_estoque "
      "WHERE esr_cd_produto IN (" + k + ") GROUP BY esr_cd_produto) r ON r.produto = p.pro_cd_produto "
      "WHERE p.pro_cd_produto IN (" + k + ")";
  qv::data::DataSet ds;
  // The field names match the column aliases of the query, so an alias and its field must be
  // changed together.
  ds.AddFieldDef("CODIGO", qv::data::ftInteger);
  ds.AddFieldDef("STATUS", qv::data::ftString, 1);
  ds.AddFieldDef("ESTOQUE", qv::data::ftFloat);
  ds.CreateDataSet();
  qv::core::GatewaySQL().Consulta(sql, qv::core::DestinoSQL(ds), "TProdutoServico");
  std::vector<std::unique_ptr<TPesquisaStatusOutput>> r;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    auto o = std::make_unique<TPesquisaStatusOutput>();
    o->Codigo = ds.FieldByName("CODIGO").AsInteger();
    o->Status = ds.FieldByName("STATUS").AsString();
    o->Estoque = ds.FieldByName("ESTOQUE").AsFloat();
    r.push_back(std::move(o));
  }
  return r;
}

// ---------------------------------------------------------------- TProdutoImagemCodBarras

TProdutoImagemCodBarras::TProdutoImagemCodBarras()
    : TProdutoImagemCodBarras(qv::core::ConfiguracaoRedeAtual().webApiUrl) {}

// All trailing slashes are removed before the path is added, so the configured address may end
// with or without them and the joined address has no doubled slash.
TProdutoImagemCodBarras::TProdutoImagemCodBarras(std::string enderecoWebApi) : base_(std::move(enderecoWebApi)) {
  while (!base_.empty() && base_.back() == '/') base_.pop_back();
  base_ += "/product/image/barcode/";
}

// The pointer is always set; having no picture is an empty string. The caller therefore tests the
// text, not the pointer.
std::unique_ptr<std::string> TProdutoImagemCodBarras::ConsultaImagemPorCodBarras(const std::string& codBarras) {
  auto imagem = std::make_unique<std::string>();
  // A barcode is digits: anything else never reaches the address.
  const std::string digitos = qv::text::SoDigitos(codBarras);
  if (digitos.empty()) return imagem;
  qv::platform::HttpRequest req;
  req.url = base_ + qv::platform::urlEncode(digitos);
  req.headers.emplace("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
  req.headers.emplace("Accept-Charset", "UTF-8, *;q=0.8");
  req.timeoutMs = 30000;
  req.connectTimeoutMs = 15000;
  const qv::platform::HttpResponse r = qv::platform::httpPerformFollowing(req);
  // Only a failed exchange raises. An answer that did arrive with another status, such as 404,
  // passes this test and leaves the picture empty.
  if (r.failure != qv::platform::HttpFailure::None)
    qv::core::API::raiseException("Erro ao consultar a imagem do produto",
                                  r.error.empty() ? "Sem resposta do serviço" : r.error);
  if (r.status == 200 || r.status == 201) *imagem = r.body;
  return imagem;
}

}  // namespace qv::registers
