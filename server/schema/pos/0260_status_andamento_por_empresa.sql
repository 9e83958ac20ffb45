-- The statuses still to create on the platform are the logged company's: those it has not sent yet,
-- whatever other companies sent. The function takes the company as its sibling of the integrated
-- statuses does; the view answers for the company the server's session is logged in to.
CREATE OR REPLACE FUNCTION public.pesquisa_ped_status_andam_inserir_tray(p_empresa integer)
RETURNS TABLE (codigo integer, descricao varchar)
LANGUAGE sql STABLE AS $$
  SELECT s.psa_cd_pedido_status_andamento, s.psa_ds_descricao::varchar
    FROM auxiliares.pedido_status_andamento s
   WHERE NOT EXISTS (SELECT 1 FROM auxiliares.pedido_status_andamento_tray t
                      WHERE t.pst_cd_status_andamento = s.psa_cd_pedido_status_andamento AND t.pst_cd_empresa = p_empresa)
   ORDER BY 1
$$;

CREATE OR REPLACE VIEW public.pesquisapedidostatusandamentoinserir AS
SELECT s.psa_cd_pedido_status_andamento AS codigo, s.psa_ds_descricao AS descricao
  FROM auxiliares.pedido_status_andamento s
 WHERE NOT EXISTS (SELECT 1 FROM auxiliares.pedido_status_andamento_tray t
                    WHERE t.pst_cd_status_andamento = s.psa_cd_pedido_status_andamento
                      AND t.pst_cd_empresa = nullif(current_setting('quorvane.empresa', true), '')::integer)
 ORDER BY 1;
