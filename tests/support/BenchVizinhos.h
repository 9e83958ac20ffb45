#pragma once
// What other networks hold beside a benchmark's own company, as they do on the program's database:
// a network of its own (with its company, of the same key) with a million persons and a million
// products, named with the same words the searches look for in the same proportions, and that
// company's months of notes on the dates the benchmarks' own months fall (March 2024, 100,000 NF-e
// with 300,000 items, as the tax files' month; May 2024, 20,000 with 200,000, as Relação NF-e's), so a
// plan that holds only on a database of one company shows here. Seeded once into the run's template
// (or, run by hand, into the program's database, where the program's end takes it away again); every
// seed in one transaction behind a lock of its own, so programs seeding side by side find it whole or
// wait for it. A hundredth in the small mode.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tests/support/BenchAoFim.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace qvbench {

inline constexpr std::int64_t kRedeVizinha = 990950;

namespace vizinhos_detail {

inline std::string Semeadura(std::int64_t pessoas, std::int64_t produtos, std::int64_t notasMarco,
                             std::int64_t notasMaio) {
  const std::string r = std::to_string(kRedeVizinha);
  const std::string p = std::to_string(pessoas), q = std::to_string(produtos);
  return "SELECT pg_advisory_xact_lock(" + r + "); DO $vizinhos$ BEGIN "
         "IF EXISTS (SELECT FROM public.nfe WHERE nfe_cd_empresa = " + r + " AND nfe_fl_status = 'A') THEN RETURN; END IF; "
         "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + r + ", 'REDE VIZINHA') ON CONFLICT DO NOTHING; "
         "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede, "
         "emp_cd_municipio) VALUES (" + r + ", 'VIZINHA LTDA', 'VIZINHA', '11.222.333/0001-81', " + r +
         ", 3550308) ON CONFLICT DO NOTHING; "
         // The persons as the person benchmarks write theirs (one name in seven ends in SILVA), each a
         // company with its CNPJ's digits as the tax files read them; the company name the trigger
         // would copy is written with the person.
         "INSERT INTO public.pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_ativo, "
         "pes_fl_cliente, pes_fl_tipopessoa, pes_ds_telefone1, pes_ds_celular1, pes_ds_razao_pesquisa) "
         "SELECT g, n, " + r + ", " + r + ", 'S', 'S', 'J', '(27)3' || lpad((g % 1000)::text, 3, '0') || '-' || "
         "lpad(g::text, 4, '0'), '(27)9' || lpad(g::text, 8, '0'), n || ' LTDA' FROM generate_series(1, " + p +
         ") g, LATERAL (SELECT 'PESSOA ' || g || CASE WHEN g % 7 = 0 THEN ' SILVA' ELSE ' SOUZA' END AS n) nome; "
         "ALTER TABLE public.pessoa_juridica DISABLE TRIGGER pessoa_nomes_pesquisa; "
         "INSERT INTO public.pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) SELECT pes_cd_pessoa, "
         "lpad(pes_cd_codigo_externo::text, 14, '0'), pes_ds_razao_pesquisa FROM public.pessoa WHERE pes_cd_rede = " + r +
         "; ALTER TABLE public.pessoa_juridica ENABLE TRIGGER pessoa_nomes_pesquisa; "
         // The products as the product benchmarks write theirs (one in seven GELADO).
         "INSERT INTO public.produto (pro_cd_codigo_externo, pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, "
         "pro_ds_codigobarras, pro_ds_referencia, pro_vl_preco, pro_vl_custo, pro_vl_aliquotaicms) "
         "SELECT g, 'PRODUTO ' || g || CASE WHEN g % 7 = 0 THEN ' GELADO' ELSE ' NATURAL' END, 'S', " + r + ", " + r +
         ", lpad(g::text, 13, '7'), 'REF' || g, 10 + g % 50, 4, 18 FROM generate_series(1, " + q + ") g; "
         // The months, their notes to the first thousand persons and their items of the first thousand
         // products; the numbering trigger checks one note at a time as the program saves them.
         "ALTER TABLE public.nfe DISABLE TRIGGER nfe_numero_livre; "
         "INSERT INTO public.nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_fl_ambiente, "
         "nfe_cd_tipooperacaonf, nfe_cd_cfop, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_destinatario, nfe_vl_totalnota, "
         "nfe_ds_chaveacesso, nfe_fl_status) SELECT " + r + ", g, 1, 55, CASE WHEN g <= " + std::to_string(notasMarco) +
         " THEN 1 ELSE 2 END, 1, 243, CASE WHEN g <= " + std::to_string(notasMarco) + " THEN timestamp '2024-03-01' "
         "ELSE timestamp '2024-05-01 08:00' END + (g % 31) * interval '1 day', NULL, p.pessoas[1 + g % 1000], 300, "
         "lpad(g::text, 44, '9'), 'N' FROM generate_series(1, " + std::to_string(notasMarco + notasMaio) + ") g, "
         "(SELECT array_agg(pes_cd_pessoa ORDER BY pes_cd_codigo_externo) AS pessoas FROM (SELECT pes_cd_pessoa, "
         "pes_cd_codigo_externo FROM public.pessoa WHERE pes_cd_rede = " + r + " ORDER BY pes_cd_codigo_externo LIMIT "
         "1000) x) p; ALTER TABLE public.nfe ENABLE TRIGGER nfe_numero_livre; "
         "INSERT INTO public.nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_cst, "
         "nit_cd_cstorigem, nit_cd_unidade, nit_qt_quantidade, nit_vl_unitario, nit_vl_total, nit_vl_bcicms, "
         "nit_pc_aliquotaicms, nit_vl_icms) SELECT n.nfe_cd_nfe, k, r.produtos[1 + (n.nfe_cd_numeronfe * 3 + k) % 1000], "
         "243, 1, 1, 1, 1, 100, 100, 100, 18, 18 FROM public.nfe n CROSS JOIN LATERAL generate_series(1, CASE WHEN "
         "n.nfe_cd_numeronfe <= " + std::to_string(notasMarco) + " THEN 3 ELSE 10 END) k, (SELECT array_agg(pro_cd_produto "
         "ORDER BY pro_cd_codigo_externo) AS produtos FROM (SELECT pro_cd_produto, pro_cd_codigo_externo FROM "
         "public.produto WHERE pro_cd_rede = " + r + " ORDER BY pro_cd_codigo_externo LIMIT 1000) x) r "
         "WHERE n.nfe_cd_empresa = " + r + "; "
         // Authorised last: with them the neighbours are whole.
         "UPDATE public.nfe SET nfe_fl_status = 'A' WHERE nfe_cd_empresa = " + r + "; "
         "END $vizinhos$";
}

}  // namespace vizinhos_detail

// The neighbours seeded when they are not there yet; taken away when the program ends unless they are
// the template's. Throws (the seed's error) when they could not be written.
inline void SemeiaVizinhos() {
  const auto* env = qvtest::serverEnv();
  if (!env) return;
  static bool feito = false;
  if (feito) return;
  feito = true;
  qvtest::ownerSql(*env, vizinhos_detail::Semeadura(Tamanho(1000000), Tamanho(1000000), Tamanho(100000),
                                                    Tamanho(20000)));
  if (!qvtest::companyOfTemplate(kRedeVizinha))
    AoFim().push_back([] {
      if (qvtest::apagaEmpresaAoFim(kRedeVizinha, kRedeVizinha) != 0)
        throw std::runtime_error("the neighbours' network was left");
    });
}

}  // namespace qvbench
