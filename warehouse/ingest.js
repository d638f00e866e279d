// Hands a batch of event rows to the fixed insert and answers 204 once ClickHouse took them all.
// A refused batch keeps ClickHouse's status class (4xx for bad rows, 5xx for a store in trouble)
// so the game knows whether a retry can help; ClickHouse's own message stays in nginx's log.
function post(r) {
    var body = r.requestText || '';
    if (body.length === 0 || body.charAt(0) !== '{') {
        r.return(400, 'rows of JSON objects only\n');
        return;
    }
    r.subrequest('/insert', { method: 'POST', body: body }, function (reply) {
        if (reply.status === 200) {
            r.return(204);
            return;
        }
        r.error('insert refused: ' + reply.status + ' ' + (reply.responseText || '').substring(0, 300));
        r.return(reply.status >= 500 || reply.status === 0 ? 503 : 400, 'batch refused\n');
    });
}

export default { post };
