#include "server/TenanciaResource.h"

#include "server/Database.h"
#include "server/Requests.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <stdexcept>

namespace qvserver {

namespace tenanciadetail {

std::string digitsOnly(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    if (std::isdigit(c)) out += static_cast<char>(c);
  return out;
}

// The unmasked document of a stored (masked) one, as SQL.
const char* const kCnpjDigits = "regexp_replace(coalesce(e.emp_ds_cnpj, ''), '[^0-9]', '', 'g')";
const char* const kIrDigits = "regexp_replace(coalesce(e.emp_ds_inscricao_rural, ''), '[^0-9]', '', 'g')";

// The tenant of a document: 8 digits are a CNPJ root (any company of the group), more are a whole
// CNPJ or CPF. The companies of this server count first, then the register of the other servers'.
nlohmann::json tenantOf(Database& db, const std::string& documento, const std::string& ir) {
  const std::string doc = sqlLiteral(documento);
  const bool raiz = documento.size() == 8;
  std::string filtroEmpresa = raiz ? std::string("left(") + kCnpjDigits + ", 8) = " + doc
                                   : std::string(kCnpjDigits) + " = " + doc;
  std::string filtroRegistro = raiz ? "left(t.ten_ds_documento, 8) = " + doc : "t.ten_ds_documento = " + doc;
  if (!ir.empty()) {
    filtroEmpresa += std::string(" AND ") + kIrDigits + " = " + sqlLiteral(ir);
    filtroRegistro += " AND t.ten_ds_inscricao_rural = " + sqlLiteral(ir);
  }
  const std::string sql =
      "SELECT tenante FROM (SELECT coalesce(e.emp_cd_grupo_tenante, 1) AS tenante, 0 AS ordem, e.emp_cd_empresa AS chave "
      "FROM public.empresa e WHERE " + filtroEmpresa +
      " UNION ALL SELECT t.ten_cd_tenante, 1, 0 FROM public.tenancia_documento t WHERE " + filtroRegistro +
      ") x ORDER BY ordem, chave LIMIT 1";
  auto result = db.consulta({{sql, false}});
  const auto& rows = result[0]["linhas"];
  return rows.empty() ? nlohmann::json() : rows[0][0];
}

}  // namespace tenanciadetail

void registerTenanciaResource(httplib::Server& http, const std::string& prefix, Database& db, GuardFn guard) {
  using namespace tenanciadetail;

  // 200 {"tenante":n}; 404 when no company of this document is known.
  http.Get(prefix + R"(servidor_empresa/documento/([^/]+))",
           [&db, guard](const httplib::Request& req, httplib::Response& res) {
             guard(req, res, [&] {
               const std::string documento = digitsOnly(req.matches[2].str());
               const std::string ir = digitsOnly(req.get_param_value("IR"));
               if (documento.empty()) throw std::invalid_argument("documento vazio");
               auto tenante = tenantOf(db, documento, ir);
               if (tenante.is_null()) return sendJson(res, 404, {{"erro", "documento não encontrado"}});
               sendJson(res, 200, {{"tenante", tenante}});
             });
           });

  // The tenant for a new customer, as a bare decimal: the tenant with a server that serves the
  // fewest companies, so that the registration that follows always finds a server.
  http.Get(prefix + "servidor_tenante/cadastroempresa", [&db, guard](const httplib::Request& req,
                                                                      httplib::Response& res) {
    guard(req, res, [&] {
      auto result = db.consulta(
          {{"SELECT s.codigo_tenante FROM (SELECT DISTINCT codigo_tenante FROM public.servidor_aplicacao "
            "WHERE codigo_tenante IS NOT NULL) s ORDER BY (SELECT count(*) FROM public.empresa e "
            "WHERE coalesce(e.emp_cd_grupo_tenante, 1) = s.codigo_tenante) + (SELECT count(*) FROM public.tenancia_documento t "
            "WHERE t.ten_cd_tenante = s.codigo_tenante), s.codigo_tenante LIMIT 1",
            false}});
      const auto& rows = result[0]["linhas"];
      if (rows.empty()) throw std::runtime_error("nenhum servidor de tenante cadastrado");
      res.status = 200;
      res.set_content(rows[0][0].dump(), "text/plain; charset=utf-8");
    });
  });
}

}  // namespace qvserver
